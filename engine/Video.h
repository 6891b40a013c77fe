#pragma once
// The video device (the calls the main loop and the quit state make).
struct TPlatformWindow;

class TVideo {
public:
    static void Present(TPlatformWindow** window);
    static void Shutdown();
};
