#include "vmf/TFileNamer.h"

#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Long enough for any title a person gives, short enough that a number and an extension still
// fit in the 255 bytes of a name.
constexpr std::size_t LongestName = 120;

constexpr std::string_view Refused = "\\/:*?\"<>|";

// Names the store's platform keeps for devices, with any extension.
constexpr std::array<std::string_view, 22> Devices = {
    "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
    "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

std::string Folded(const std::string& name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .toCaseFolded()
        .toStdString();
}

// Cuts `name` to at most `length` bytes without splitting a UTF-8 character.
void CutTo(std::string& name, std::size_t length) {
    if (name.size() <= length) {
        return;
    }
    std::size_t end = length;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    name.resize(end);
}

bool IsDevice(const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return std::find(Devices.begin(), Devices.end(), stem) != Devices.end();
}

}  // namespace

std::string TFileNamer::SafeName(const std::string& title) {
    std::string name;
    for (const char c : title) {
        const auto byte = static_cast<unsigned char>(c);
        const bool refused = byte < 0x20 || byte == 0x7F || Refused.find(c) != Refused.npos;
        name += refused ? '_' : c;
    }
    CutTo(name, LongestName);
    const std::size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.')) {
        name.pop_back();
    }
    if (name.empty()) {
        return "untitled";
    }
    // A leading dot would hide the file.
    if (name.front() == '.') {
        name.front() = '_';
    }
    if (IsDevice(name)) {
        name += '_';
    }
    return name;
}

std::string TFileNamer::Take(const std::string& title, const std::string& extension) {
    const std::string base = SafeName(title);
    std::string name = base + extension;
    for (int n = 2; taken_.contains(Folded(name)); ++n) {
        name = base + " (" + std::to_string(n) + ")" + extension;
    }
    taken_.insert(Folded(name));
    return name;
}

void TFileNamer::Reserve(const std::string& name) {
    taken_.insert(Folded(name));
}
