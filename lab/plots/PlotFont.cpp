#include "PlotFont.hpp"

#include <fontconfig/fontconfig.h>

#include "PlplotLock.hpp"

bool UsePlotFont(const std::string& fontFile) {
    std::lock_guard<std::mutex> hold(PlplotMutex());
    FcConfig* config = FcConfigCreate();
    if (!config) return false;
    const auto* file = reinterpret_cast<const FcChar8*>(fontFile.c_str());
    FcFontSet* fonts = nullptr;
    const bool added = FcConfigAppFontAddFile(config, file) == FcTrue &&
                       (fonts = FcConfigGetFonts(config, FcSetApplication)) != nullptr && fonts->nfont > 0;
    // The current configuration holds its own reference from here on.
    const bool current = added && FcConfigSetCurrent(config) == FcTrue;
    FcConfigDestroy(config);
    return current;
}

std::string PlotFontIn(const std::string& resourceDir) { return resourceDir + "plots.ttf"; }
