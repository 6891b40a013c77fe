/*
 * Reads an XML list of text lines and scrolls it upward over a background until its end has left
 * the top of the screen. Enter binds the background and has Load hand the file's text to Parse,
 * which fills a fixed array of owned line objects in one module record. Frame then moves the
 * scroll position, walks the lines downward from it and lets each queue itself into the record's
 * render list, which is drawn at the end. Leave releases the background and deletes the lines.
 */
#include "screens/CreditsScreen.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/Folders.h"
#include "core/Log.h"
#include "core/MainWindowRef.h"
#include "core/XmlFile.h"
#include "engine/Blitter.h"
#include "engine/Cursors.h"
#include "engine/Fonts.h"
#include "engine/Localization.h"
#include "engine/RenderList.h"
#include "engine/SoundSystem.h"
#include "engine/Sprite.h"
#include "engine/Video.h"
#include "platform/Files.h"

namespace {
constexpr int32_t kCentreX = 512;
constexpr int32_t kLeftX = 150;

struct TCreditsRecord {
    // Owned: entries below count come from new in Parse and are deleted by FreeLines, the rest are
    // null.
    TCreditsItem* lines[kMaxCreditsLines] = {};
    int32_t count = 0;
    int32_t scroll = kCreditsStartY;
    TSprite background;
    TRenderList list;
};
TCreditsRecord g_credits;

// Text without leading digits gives 0 and "40px" gives 40. A result of -1 doubles as the mark for
// the default height, so an attribute of "-1" also ends up as 30 pixels.
int32_t ParseHeight(const char* text) {
    // Decimal, as atoi reads it; a value outside the int range keeps the default.
    char* end = nullptr;
    const long value = strtol(text, &end, 10);
    if (value < INT32_MIN || value > INT32_MAX) return -1;
    return static_cast<int32_t>(value);
}
}  // namespace

int32_t TCreditsItem::Draw(int32_t) { return 0; }

TCreditsText::TCreditsText(int32_t textId, int32_t centred, int32_t height, int32_t font)
    : m_textId(textId), m_centred(centred), m_height(height), m_font(font) {}

int32_t TCreditsText::GetHeight() { return m_height == -1 ? kCreditsDefaultHeight : m_height; }

int32_t TCreditsText::Draw(int32_t y) {
    // A gap queues nothing but still returns its height, so the lines after it keep their
    // distance.
    if (m_textId != kNone) {
        TRenderList& list = g_credits.list;
        list.BeginGroup();
        list.AddText(TLocalization::GetGlyphs(m_textId), m_centred ? kCentreX : kLeftX, y, m_font, m_centred ? 1 : 0, 0);
        list.EndGroup();
    }
    return GetHeight();
}

void TCreditsScreen::Parse(const char* text, const char* name) {
    // Runs before the document is checked, so a refused one leaves an empty list and not the
    // previous lines.
    FreeLines();
    TiXmlDocument document;
    if (!ParseXml(&document, text, strlen(text), TIXML_ENCODING_UTF8)) {
        WriteLog("The credits file %s is not XML; no credits are shown", name);
        return;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "credits") {
        WriteLog("The credits file %s has no credits element; no credits are shown", name);
        return;
    }
    int32_t dropped = 0;
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* align = child->Attribute("align");
        const int32_t centred = align && std::string(align) == "center" ? 1 : 0;
        if (child->ValueStr() != "text") continue;
        // Counted after the element name is tested, so only text elements use up capacity or
        // appear in the dropped count.
        if (g_credits.count >= kMaxCreditsLines) {
            ++dropped;
            continue;
        }
        const char* key = child->GetText();
        const int32_t textId = key && key[0] ? TLocalization::FindKey(key) : kNone;
        const char* height = child->Attribute("height");
        const char* fontName = child->Attribute("font");
        int32_t font = fontName ? TFonts::FindByName(fontName) : kNone;
        // Covers both a missing font attribute and a name that FindByName does not know.
        if (font == kNone) font = kFontMain18Black;
        g_credits.lines[g_credits.count++] = new TCreditsText(textId, centred, height ? ParseHeight(height) : -1, font);
    }
    if (dropped > 0)
        WriteLog("The credits file %s has %d lines past the first %d; they are left out", name, dropped,
                 kMaxCreditsLines);
}

void TCreditsScreen::Load() {
    FreeLines();
    char path[kFolderPathBytes];
    std::vector<uint8_t> bytes;
    if (!JoinPath(path, sizeof path, GetWorkingFolder(), "GameData/credits.xml")) return;
    if (IsFolder(path) || !ReadWholeFile(path, &bytes)) return;
    // Parse measures its text with strlen, so the raw bytes are copied into a string that ends in
    // a zero. A zero byte inside the file would end the text there.
    const std::string text(bytes.begin(), bytes.end());
    Parse(text.c_str(), path);
}

void TCreditsScreen::FreeLines() {
    for (int32_t i = 0; i < g_credits.count; ++i) {
        delete g_credits.lines[i];
        g_credits.lines[i] = nullptr;
    }
    g_credits.count = 0;
}

void TCreditsScreen::Enter(TApplication*) {
    g_credits.background.Bind(kCreditsBackground, 0, nullptr, 0);
    Load();
    // Parse and Load leave the scroll alone; without this a second visit would go on from where
    // the last one stopped.
    g_credits.scroll = kCreditsStartY;
}

void TCreditsScreen::Frame(TApplication* application) {
    TCreditsRecord& c = g_credits;
    TSoundSystem::Update(nullptr);
    c.list.Clear();
    c.background.Tick();
    c.list.BeginGroup();
    c.list.AddSprite(&c.background, 0, 0, 0);
    c.list.EndGroup();
    c.scroll -= kCreditsScrollStep;
    int32_t y = c.scroll;
    bool throughAll = true;
    for (int32_t i = 0; i < c.count; ++i) {
        c.lines[i]->Update();
        c.lines[i]->Draw(y);
        // Tested after the draw, so the first line below the frame is still queued; the lines
        // after it are skipped, and the end of the list cannot have been reached.
        if (y > kFrameHeight) {
            throughAll = false;
            break;
        }
        y += c.lines[i]->GetHeight();
    }
    // After a full walk y is the bottom edge of the last line. With an empty list it is the scroll
    // itself: 800 falls by 2 a frame and is -2 on frame 401, which then asks for the main menu.
    if (throughAll && y < 0) application->SetNextState(StateMainMenu);
    TCursors::Apply();
    DrawRenderList(&c.list, kDrawScreen, nullptr, nullptr);
    TVideo::Present(GetMainWindowRef());
}

void TCreditsScreen::Leave(TApplication*) {
    g_credits.background.Release();
    FreeLines();
}

int32_t TCreditsScreen::GetLineCount() { return g_credits.count; }
TCreditsItem* TCreditsScreen::GetLine(int32_t i) { return i >= 0 && i < g_credits.count ? g_credits.lines[i] : nullptr; }
int32_t TCreditsScreen::GetScroll() { return g_credits.scroll; }
TRenderList* TCreditsScreen::GetRenderList() { return &g_credits.list; }
