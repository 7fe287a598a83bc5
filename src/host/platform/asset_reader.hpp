// Every file the game reads (scenes, prefabs, materials, sounds, the font) comes through an
// AssetReader, on SDL_RWops, so the same code reads a folder on a desktop and the app package on
// a phone. Names are relative, '/' between folders: "scenes/level01.json", "audio/coin.wav".
//
//   auto assets = folderAssets("assets");
//   std::string text, error;
//   if (!assets->read("materials.json", text, error)) ...   // error names the file
#pragma once
#ifndef BALLGAME_ENGINE
#error "internal to the engine: game code includes only the headers under include/ballgame/engine/"
#elif !defined(BALLGAME_LAYER_PLATFORM)
#error "a header of the engine's platform layer: no layer below it may include it"
#endif

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace host::platform {

class AssetReader {
  public:
    virtual ~AssetReader() = default;

    // The whole file; false with `error` as "<file>: <why>".
    virtual bool read(const std::string& name, std::string& bytes, std::string& error) const;

    // The file opened for reading, to be closed by the caller; null with `error` naming it.
    virtual SDL_RWops* open(const std::string& name, std::string& error) const = 0;
    virtual bool exists(const std::string& name) const = 0;
    // The names of the files directly inside `folder` ("" for the top) that end in `suffix`,
    // sorted, each with its folder in front; false with `error` when there is no such folder.
    virtual bool list(const std::string& folder, const std::string& suffix,
                      std::vector<std::string>& names, std::string& error) const = 0;
    // The name as messages show it: a folder's files by their path.
    virtual std::string describe(const std::string& name) const = 0;
};

// The files under a folder of the file system.
std::unique_ptr<AssetReader> folderAssets(const std::filesystem::path& root);

}  // namespace host::platform
