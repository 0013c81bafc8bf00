/*
 * Reads the part of a raster that a window needs into a TElevationGrid, through GDAL functions
 * looked up at run time. The first read loads the library and binds its functions; later reads
 * share them. Each read opens the file, refuses what is not a north-up grid in geographic
 * coordinates, turns the window into rows and columns, reads them as floats, checks the heights
 * and fills the voids. Without DAYLIT_HAVE_GDAL the same two functions exist, but a read throws.
 */
#include "GdalRaster.h"

#ifdef DAYLIT_HAVE_GDAL
#include <cpl_error.h>
#include <dlfcn.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <limits>
#include <memory>
#endif

namespace daylit::terrain {

#ifdef DAYLIT_HAVE_GDAL

namespace {

// libgdal and the hundred libraries it brings are loaded only when a raster is read: linked in,
// they would be relocated at every start of the command.
class TGdalLibrary {
  public:
    // The static is built on the first call and then shared. If its constructor throws it counts
    // as not built, so the next call tries to load the library again.
    static const TGdalLibrary& Get() {
        static const TGdalLibrary library;
        return library;
    }

    // The types come from GDAL's headers, and decltype does not evaluate its operand, so naming
    // the functions here adds no link dependency.
    decltype(&GDALAllRegister) AllRegister = nullptr;
    decltype(&GDALOpen) Open = nullptr;
    decltype(&GDALClose) Close = nullptr;
    decltype(&GDALGetRasterXSize) XSize = nullptr;
    decltype(&GDALGetRasterYSize) YSize = nullptr;
    decltype(&GDALGetRasterCount) BandCount = nullptr;
    decltype(&GDALGetGeoTransform) GeoTransform = nullptr;
    decltype(&GDALGetSpatialRef) SpatialRef = nullptr;
    decltype(&GDALGetRasterBand) Band = nullptr;
    decltype(&GDALGetRasterNoDataValue) NoData = nullptr;
    decltype(&GDALRasterIO) RasterIO = nullptr;
    decltype(&OSRIsGeographic) IsGeographic = nullptr;
    decltype(&OSRIsProjected) IsProjected = nullptr;
    decltype(&CPLGetLastErrorMsg) LastError = nullptr;
    decltype(&CPLSetErrorHandler) SetErrorHandler = nullptr;
    decltype(&CPLQuietErrorHandler) QuietErrorHandler = nullptr;

  private:
    static constexpr const char* LibraryName = "libgdal.so.32";

    TGdalLibrary() {
        // RTLD_NOW resolves the library's undefined functions here, so a broken installation fails
        // now and not in the middle of a read. The handle is not closed, as the bound pointers
        // need the library to stay loaded.
        void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = dlerror();
            throw TElevationDataError(
                std::string("cannot load ") + LibraryName +
                ", which reads elevation rasters: " + (reason ? reason : "unknown error") +
                "; expected Debian's libgdal32 package, or SRTM .hgt tiles");
        }
        Bind(handle, AllRegister, "GDALAllRegister");
        Bind(handle, Open, "GDALOpen");
        Bind(handle, Close, "GDALClose");
        Bind(handle, XSize, "GDALGetRasterXSize");
        Bind(handle, YSize, "GDALGetRasterYSize");
        Bind(handle, BandCount, "GDALGetRasterCount");
        Bind(handle, GeoTransform, "GDALGetGeoTransform");
        Bind(handle, SpatialRef, "GDALGetSpatialRef");
        Bind(handle, Band, "GDALGetRasterBand");
        Bind(handle, NoData, "GDALGetRasterNoDataValue");
        Bind(handle, RasterIO, "GDALRasterIO");
        Bind(handle, IsGeographic, "OSRIsGeographic");
        Bind(handle, IsProjected, "OSRIsProjected");
        Bind(handle, LastError, "CPLGetLastErrorMsg");
        Bind(handle, SetErrorHandler, "CPLSetErrorHandler");
        Bind(handle, QuietErrorHandler, "CPLQuietErrorHandler");
        // GDAL's own messages would go to standard error besides ours: they are read back
        // instead, into the message that names the file.
        SetErrorHandler(QuietErrorHandler);
        // Drivers must be registered before the first GDALOpen. Doing it after the handler is set
        // keeps messages from registration quiet too.
        AllRegister();
    }

    // Function is deduced from the member, so the untyped address from dlsym is cast to the type
    // in GDAL's header. A name the library lacks throws here, before a null pointer could be
    // called.
    template <typename Function>
    static void Bind(void* handle, Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        if (!function) {
            throw TElevationDataError(std::string(LibraryName) + " has no " + name +
                                      "; expected GDAL 3.1 or later, or SRTM .hgt tiles");
        }
    }
};

constexpr std::string_view Reprojection =
    "expected a raster in latitude and longitude, such as one made by gdalwarp -t_srs EPSG:4326";

} // namespace

bool GdalAvailable() {
    return true;
}

TElevationGrid ReadGdalRaster(const std::string& path, const TGeoWindow& window) {
    const TGdalLibrary& gdal = TGdalLibrary::Get();
    const auto close = [&gdal](void* dataset) { gdal.Close(dataset); };
    // Closes the dataset on each return and throw below. unique_ptr skips the deleter for a null
    // handle, so a failed open needs no case of its own.
    std::unique_ptr<void, decltype(close)> dataset(gdal.Open(path.c_str(), GA_ReadOnly), close);
    if (!dataset) {
        const std::string reason = gdal.LastError();
        throw TElevationDataError(path + ": not a raster GDAL reads" +
                                  (reason.empty() ? std::string() : " (" + reason + ")") +
                                  ": expected elevation data such as a GeoTIFF or an SRTM .hgt "
                                  "tile");
    }
    if (gdal.BandCount(dataset.get()) < 1) {
        throw TElevationDataError(path + ": the file has no raster band: expected elevation data");
    }
    // The reference belongs to the dataset, so it is not released here.
    OGRSpatialReferenceH reference = gdal.SpatialRef(dataset.get());
    if (reference == nullptr) {
        throw TElevationDataError(path + ": the raster has no coordinate system; " +
                                  std::string(Reprojection));
    }
    if (!gdal.IsGeographic(reference)) {
        throw TElevationDataError(path + ": the raster is in " +
                                  (gdal.IsProjected(reference) ? "projected" : "local") +
                                  " coordinates; " + std::string(Reprojection));
    }
    double transform[6];
    // Elements 2 and 4 are the rotation terms, 1 and 5 the cell's width and height; a negative
    // height means that rows run southward. The comparisons are negated so that a NaN is refused
    // as well.
    if (gdal.GeoTransform(dataset.get(), transform) != CE_None || transform[2] != 0.0 ||
        transform[4] != 0.0 || !(transform[1] > 0.0) || !(transform[5] < 0.0)) {
        throw TElevationDataError(path +
                                  ": the raster is not on a north-up grid of latitude and "
                                  "longitude; " +
                                  std::string(Reprojection));
    }
    const int width = gdal.XSize(dataset.get());
    const int height = gdal.YSize(dataset.get());
    // Samples stand at the centres of the raster's cells.
    const double north = transform[3] + transform[5] / 2.0;
    // With the raster's edge at 7.0 and cells 0.5 wide, the first sample stands at 7.25.
    const double west = transform[0] + transform[1] / 2.0;
    const double latitudeStep = -transform[5];
    const double longitudeStep = transform[1];
    // IndexRangeOf wants coordinates that grow with the index, while latitude falls from row to
    // row, so it is negated and the window's north becomes the low end. With north 47, step 0.25
    // and a window from 46.25 to 46.5, the rows are 1 to 5, end excluded.
    const TIndexRange rows =
        IndexRangeOf(-north, latitudeStep, height, -window.North, -window.South);
    const TIndexRange columns = IndexRangeOf(west, longitudeStep, width, window.West, window.East);
    TElevationGrid grid;
    grid.Source = path;
    // The grid returned here has no rows or columns, and TElevationModel leaves it out.
    if (rows.First == rows.End || columns.First == columns.End) {
        return grid;
    }
    // The stride follows from the whole window, not from this raster's share of it, so files of
    // equal spacing get equal strides. Taking the finer step keeps both directions within the
    // limit.
    const int stride = ReadStride(WindowSamples(window, std::min(latitudeStep, longitudeStep)));
    // Rounds up, so a range that is not empty keeps at least one row: 10 rows at stride 3 give 4.
    grid.Rows = (rows.End - rows.First + stride - 1) / stride;
    grid.Columns = (columns.End - columns.First + stride - 1) / stride;
    grid.North = north - rows.First * latitudeStep;
    grid.West = west + columns.First * longitudeStep;
    grid.LatitudeStep = latitudeStep * stride;
    grid.LongitudeStep = longitudeStep * stride;
    // Read whole strides only, so each sample kept stands where the grid says.
    const int readRows = (grid.Rows - 1) * stride + 1;
    const int readColumns = (grid.Columns - 1) * stride + 1;
    grid.Heights.resize(static_cast<std::size_t>(grid.Rows) *
                        static_cast<std::size_t>(grid.Columns));
    GDALRasterBandH band = gdal.Band(dataset.get(), 1);
    // The two zeros at the end ask for floats packed row after row, the layout At relies on.
    if (gdal.RasterIO(band, GF_Read, columns.First, rows.First, readColumns, readRows,
                      grid.Heights.data(), grid.Columns, grid.Rows, GDT_Float32, 0, 0) != CE_None) {
        throw TElevationDataError(path +
                                  ": cannot read its heights: " + std::string(gdal.LastError()));
    }
    int hasNoData = 0;
    const double noData = gdal.NoData(band, &hasNoData);
    for (int row = 0; row < grid.Rows; ++row) {
        for (int column = 0; column < grid.Columns; ++column) {
            float& value = grid.Heights[static_cast<std::size_t>(row) *
                                            static_cast<std::size_t>(grid.Columns) +
                                        static_cast<std::size_t>(column)];
            // The no-data value is narrowed to float because the heights were: -9999.9 as a double
            // does not equal the same number stored as a float. A NaN no-data value equals
            // nothing, itself included, so isnan has to catch it.
            if (std::isnan(value) ||
                (hasNoData &&
                 static_cast<double>(value) == static_cast<double>(static_cast<float>(noData)))) {
                value = std::numeric_limits<float>::quiet_NaN();
                continue;
            }
            // Reached only by real heights: a no-data mark such as -9999 would be refused as no
            // terrain.
            CheckHeight(path, value, grid.North - row * grid.LatitudeStep,
                        grid.West + column * grid.LongitudeStep);
        }
    }
    FillVoids(grid);
    return grid;
}

#else

bool GdalAvailable() {
    return false;
}

// Throws for any path without opening it; LoadElevationModel sends files here when they do not end
// in .hgt.
TElevationGrid ReadGdalRaster(const std::string& path, const TGeoWindow& /*window*/) {
    throw TElevationDataError(path + ": this build reads SRTM .hgt tiles only (such as "
                                     "N46E007.hgt); other rasters need the Linux build, "
                                     "which reads them through GDAL");
}

#endif

} // namespace daylit::terrain
