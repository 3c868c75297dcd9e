// Feeds arbitrary bytes to both metafile players. A file they refuse with EInvalidGraphic is a
// handled failure; anything else (a crash, a sanitizer report, an exception of another kind, a
// hang) is a finding.

#include <QByteArray>
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "metafile/Metafile.h"
#include "platform/EInvalidGraphic.h"

namespace {

// Text drawing needs a GUI application for its fonts; one is made on the first call, on the
// offscreen platform, and kept for the whole run.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "metafile_fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EnsureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        Metafile::RenderWmf(bytes);
    } catch (const EInvalidGraphic&) {
    }
    try {
        Metafile::RenderEmf(bytes);
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
