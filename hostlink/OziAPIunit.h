// The binary interface of the host's API library oziapi.dll: the two functions Daylit
// imports and the callback the library calls when the user double-clicks the host's map.
// Everything uses the Windows standard calling convention (the callee removes the
// arguments); on 32-bit Windows a mismatch here corrupts the stack, so the sizes are pinned.
#pragma once

#include <cstddef>
#include <cstdint>

#if !defined(_WIN32)
#error "OziAPIunit.h describes a Windows library"
#endif

// A text the library passes by reference: the address of a variable holding the address of
// a NUL-terminated ANSI text.
using TOziTextAddress = const char* const*;

// Arguments: event name ("map_dblclick" for a double-click on the map), two 4-byte values
// that are not read, latitude and longitude (degrees, north and east positive), the point's
// zone in the host's user grid, easting and northing in that grid.
using TMapDblClickCallback = void(__stdcall*)(TOziTextAddress eventName, int32_t notRead1,
                                              int32_t notRead2, double latitude, double longitude,
                                              TOziTextAddress gridZone, double easting,
                                              double northing);

// -1 when no running host can be found; any other value means it was found.
using TOziFindOzi = int32_t(__stdcall*)();

// Registers the callback for map double-clicks; the result carries nothing Daylit uses.
using TOziMapDblClickON = int32_t(__stdcall*)(TMapDblClickCallback callback);

// The names the library exports them under: undecorated, as GetProcAddress must ask.
inline constexpr const char* OziFindOziName = "oziFindOzi";
inline constexpr const char* OziMapDblClickONName = "oziMapDblClickON";

#if defined(__i386__) || defined(_M_IX86)
// The callee pops 4 + 4 + 4 + 8 + 8 + 4 + 8 + 8 = 48 bytes (ret $0x30).
static_assert(sizeof(TOziTextAddress) == 4 && sizeof(int32_t) == 4 && sizeof(double) == 8);
inline constexpr std::size_t MapDblClickArgumentBytes =
    sizeof(TOziTextAddress) + sizeof(int32_t) + sizeof(int32_t) + sizeof(double) + sizeof(double) +
    sizeof(TOziTextAddress) + sizeof(double) + sizeof(double);
static_assert(MapDblClickArgumentBytes == 48);
// oziFindOzi takes nothing; oziMapDblClickON one 4-byte address (ret $4).
static_assert(sizeof(TMapDblClickCallback) == 4);
#endif
