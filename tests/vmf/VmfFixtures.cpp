/*
 * Fills store objects with fixed titles, texts and stamps and saves them, for tests that compare
 * output with literal text. The file object acts as the top folder: it has a text and a stamp, and
 * items are added to it. Cyrillic passes through `Ansi` first, because the store holds
 * Windows-1251 bytes. `OutlineOfFile` and `FolderListing` go the other way and turn what is on
 * disk into one string to compare.
 */
#include "tests/vmf/VmfFixtures.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "VM/TVestamoorFile.h"
#include "tests/support/SampleTrees.h"
#include "tests/support/TTempDir.h"
#include "tests/vmf/VmfRun.h"

void FillWorkStore(TVestamoorFile& file) {
    file.SetText(Ansi("Работа\r\nЗаметки о работе"));
    file.SetStamp(At(2021, 3, 10, 9, 15));
    // The notes are added before the folders, though the command tests expect the folders listed
    // first.
    AddNote(&file, Ansi("Заметка\r\nпервая: ёлка"), At(2021, 3, 12, 8, 0, 1));
    AddNote(&file, Ansi("Заметка\r\nвторая: Ёлка и ЕЛЬ"), At(2021, 3, 12, 8, 0, 2));
    AddNote(&file, "img cat.jpg", At(2021, 3, 13, 12, 30));
    TVMFolder* projects = AddFolder(&file, Ansi("Проекты"), At(2021, 3, 11, 10, 0));
    AddNote(projects, Ansi("План\r\nкупить молоко\r\nпозвонить Ёжикову"), At(2021, 4, 1, 18, 5));
    AddNote(projects, Ansi("Отчёт\r\nИтоги за май: всё хорошо"), At(2021, 5, 31, 23, 59, 59));
    AddFolder(&file, Ansi("Пустая"), At(2021, 3, 11, 10, 1));
    TVMFolder* deep = AddFolder(&file, Ansi("Глубоко"), At(2021, 3, 11, 10, 2));
    // Each round goes one folder deeper, so afterwards `deep` is "Уровень 4", which gets the note.
    for (int level = 2; level <= 4; ++level) {
        deep = AddFolder(deep, Ansi("Уровень " + std::to_string(level)), At(2021, 3, 11, 10, 3));
    }
    AddNote(deep, Ansi("На дне"), At(2021, 3, 11, 10, 4));
}

void WriteWorkStore(const std::string& path) {
    TVestamoorFile file(nullptr);
    FillWorkStore(file);
    file.SaveToFile(path);
}

std::string FolderListing(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        paths.push_back(std::filesystem::relative(entry.path(), folder).string() +
                        (entry.is_directory() ? "/" : ""));
    }
    // The directory iterator promises no order; sorting makes two listings comparable.
    std::sort(paths.begin(), paths.end());
    std::string listing;
    for (const std::string& path : paths) {
        listing += "== " + path + "\n";
        // The slash added above marks a folder, which has no contents to read.
        if (!path.ends_with('/')) {
            listing += TTempDir::Read(folder + "/" + path);
        }
    }
    return listing;
}

void WriteNotesStore(const std::string& path, const std::vector<std::string>& texts) {
    TVestamoorFile file(nullptr);
    file.SetText("Top");
    file.SetStamp(At(2000, 1, 2, 3, 4, 5));
    // The texts are stored as given; a caller with Cyrillic converts it with `Ansi` first.
    for (const std::string& text : texts) {
        AddNote(&file, text, At(2001, 2, 3, 4, 5, 6));
    }
    file.SaveToFile(path);
}

std::string OutlineOfFile(const std::string& path) {
    TVestamoorFile file(nullptr);
    file.LoadFromFile(path);
    return Outline(file);
}

TWorkFolderFixture::TWorkFolderFixture() {
    WriteWorkStore(dir_.File("Work.VMF"));
    dir_.Write("cat.jpg", "the bytes of a picture");
}

std::string TWorkFolderFixture::WriteNotes(const std::string& name,
                                           const std::vector<std::string>& texts) const {
    WriteNotesStore(dir_.File(name), texts);
    return dir_.File(name);
}

void WriteHomeStore(const std::string& path) {
    TVestamoorFile file(nullptr);
    file.SetText(Ansi("Дом"));
    file.SetStamp(At(2020, 1, 2, 3, 4, 5));
    AddNote(&file, Ansi("Покупки\r\nхлеб, молоко"), At(2020, 1, 3));
    file.SaveToFile(path);
}
