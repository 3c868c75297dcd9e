#pragma once

#include <filesystem>

#include "fuzz/TScratchFolder.h"

/// A scratch folder for the targets that read a trash file: it holds only the data folder
/// "data", where the input goes as the trash file "Trash.DAT".
struct TTrashScene {
    TScratchFolder Scratch;
    std::filesystem::path Data = Scratch.Path() / "data";
    std::filesystem::path TrashFile = Data / "Trash.DAT";

    TTrashScene() { std::filesystem::create_directory(Data); }
};
