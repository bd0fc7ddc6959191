/*
 * Gives the process a fontconfig configuration holding one font file, at once or when a plot is
 * first drawn; a shared flag keeps a later choice from replacing a font already loaded.
 */
#include "lab/plots/PlotFont.hpp"

#include <fontconfig/fontconfig.h>

#include <stdexcept>

#include "lab/plots/PlplotLock.hpp"

namespace {

// Both read and written with the PLplot lock held.
std::string chosen;
bool applied = false;

bool MakeCurrent(const std::string& fontFile) {
    FcConfig* config = FcConfigCreate();
    if (!config) return false;
    const auto* file = reinterpret_cast<const FcChar8*>(fontFile.c_str());
    FcFontSet* fonts = nullptr;
    const bool added = FcConfigAppFontAddFile(config, file) == FcTrue &&
                       (fonts = FcConfigGetFonts(config, FcSetApplication)) != nullptr && fonts->nfont > 0;
    // The current configuration holds its own reference from here on.
    const bool current = added && FcConfigSetCurrent(config) == FcTrue;
    // Drops this function's own reference; after a failure that frees the configuration, and the
    // former one stays current.
    FcConfigDestroy(config);
    return current;
}

}  // namespace

bool UsePlotFont(const std::string& fontFile) {
    std::lock_guard<std::mutex> hold(PlplotMutex());
    if (!MakeCurrent(fontFile)) return false;
    applied = true;
    return true;
}

void ChoosePlotFont(const std::string& fontFile) {
    std::lock_guard<std::mutex> hold(PlplotMutex());
    chosen = fontFile;
}

// Takes no lock: the caller holds the mutex, which is not recursive. In a plot file's forked
// process the flag is set in that copy alone, so the next file's process loads the font again.
void ApplyChosenPlotFont() {
    if (applied || chosen.empty()) return;
    if (!MakeCurrent(chosen)) throw std::runtime_error("cannot load the plots' font " + chosen);
    applied = true;
}

std::string PlotFontIn(const std::string& resourceDir) { return resourceDir + "plots.ttf"; }
