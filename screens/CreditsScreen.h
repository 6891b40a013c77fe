#pragma once
// The credits of application state 19, opened from the main menu and by the story's end: the
// lines of "GameData/credits.xml" scroll up over a background by 2 pixels a frame; a press of the
// left button, or the last line leaving the top edge, returns to the main menu. The list is read
// on each enter (at most kMaxCreditsLines lines) and freed on each leave. Main thread only.
//
// credits.xml: the root "credits"; every child element is an entry in document order, and only
// "text" elements make a line: align="center" centres it on x 512 (else it starts at x 150),
// height (pixels, default 30), font (a font name, default Main18Black) and the element's text, a
// localization key (none, or an unknown key: an empty gap of the line's height).
#include <cstdint>

class TApplication;
class TRenderList;

constexpr int kMaxCreditsLines = 2048;
constexpr int32_t kCreditsBackground = 1638;
constexpr int32_t kCreditsStartY = 800;
constexpr int32_t kCreditsScrollStep = 2;
constexpr int32_t kCreditsDefaultHeight = 30;

// A line of the credits: the base draws nothing and takes no room.
class TCreditsItem {
public:
    virtual ~TCreditsItem() {}
    virtual void Update() {}
    virtual int32_t GetHeight() { return 0; }
    // Draws the line with its top at y into the credits list; returns its height.
    virtual int32_t Draw(int32_t y);
};

class TCreditsText : public TCreditsItem {
public:
    TCreditsText(int32_t textId, int32_t centred, int32_t height, int32_t font);
    int32_t GetHeight() override;
    int32_t Draw(int32_t y) override;

    int32_t GetTextId() const { return m_textId; }
    int32_t IsCentred() const { return m_centred; }
    int32_t GetFont() const { return m_font; }

private:
    int32_t m_textId;   // none: a gap
    int32_t m_centred;
    int32_t m_height;   // -1: the default height
    int32_t m_font;
};

class TCreditsScreen {
public:
    static void Enter(TApplication* application);
    static void Frame(TApplication* application);
    static void Leave(TApplication* application);

    // Builds the list from a document's text (the file's content); `name` names it in the log
    // line of a refused document (not XML, or another root) or of lines past the capacity.
    static void Parse(const char* text, const char* name);
    // Reads "<working folder>/GameData/credits.xml"; a missing file gives an empty list.
    static void Load();
    static void FreeLines();

    static int32_t GetLineCount();
    static TCreditsItem* GetLine(int32_t i);
    static int32_t GetScroll();
    static TRenderList* GetRenderList();
};
