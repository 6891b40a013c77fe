#pragma once
// The game's fonts (the call the quit state makes).
class TFonts {
public:
    static void Free();
};
