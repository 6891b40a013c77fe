#pragma once
// Music playback (the calls the window makes on focus changes).
class TMusic {
public:
    static void PauseCurrent();
    static void ResumeCurrent();
};
