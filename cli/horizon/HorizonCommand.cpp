/*
 * Runs the horizon command: it builds the skyline round the place from elevation files and hands
 * it, with the date and the settings used, to the writer of the chosen format. The format is
 * checked before the files are loaded, so a refusal costs no loading. Unusable elevation data ends
 * the run with status 2 before anything is written to the output.
 */
#include "HorizonCommand.h"

#include "HorizonView.h"

#include <stdexcept>
#include <string>

namespace daylit {

using namespace std::chrono;

int RunHorizonCommand(const TCommandOptions& options, TCommandStreams& streams) {
    const TPlace& place = *options.Place;
    const year_month_day date = RunDates(options, streams.Now).First;
    const TFormatEntry& format = FormatEntry(options.Format);
    if (PictureRefusedAtTerminal(streams, format.Picture)) {
        return 2;
    }
    if (format.Horizon == nullptr) {
        throw std::logic_error("daylit horizon has no writer for --format " +
                               std::string(format.Name));
    }
    terrain::THorizonSettings settings;
    // The option is in kilometres and the terrain settings in metres: 50 becomes 50000.
    settings.RadiusMetres = options.DemRadiusKm * 1000.0;
    settings.EyeHeight = options.EyeHeightMetres;
    settings.GroundHeight = options.GroundMetres;
    // The flat profile of one sample only fills the field until the computed horizon is assigned
    // below.
    THorizonView view{place,
                      *options.Model,
                      date,
                      options.DemFiles,
                      options.DemRadiusKm,
                      options.EyeHeightMetres,
                      {terrain::THorizonProfile({{0.0, 0.0, 0.0}})}};
    try {
        const terrain::TElevationModel model = terrain::LoadElevationModel(
            options.DemFiles,
            terrain::WindowAround(place.Latitude, place.Longitude, settings.RadiusMetres));
        view.Horizon =
            terrain::HorizonFromElevation(model, place.Latitude, place.Longitude, settings);
    } catch (const terrain::TElevationDataError& error) {
        streams.Err << "daylit: " << error.what() << '\n';
        return 2;
    }
    // Text and JSON say so beside the profile, a picture under it; CSV rows have no place.
    if (view.Horizon.FilledVoids > 0 && options.Format == TOutputFormat::Csv) {
        streams.Err << "daylit: note: " << view.Horizon.FilledVoids
                    << " samples of the elevation data had no height and were filled from their "
                       "neighbours\n";
    }
    format.Horizon(view, streams.Out);
    return FlushedStatus(streams, 0);
}

} // namespace daylit
