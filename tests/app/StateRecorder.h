#pragma once
// Runs the application states over recording tables: every logic, screen and input handler of
// every state appends "<layer>.<hook> <state>" to Calls() and then runs the action a test set
// for that name, if any. Install() also resets the application, the clock (virtual, at the
// given start) and the fast-speed and drawing flags; the destructor gives the game's tables back.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "core/ProcessFlags.h"
#include "platform/Clock.h"
#include "screens/GameScreen.h"
#include "screens/InputDispatcher.h"
#include "screens/QuitState.h"
#include "screens/ScreenDispatcher.h"

namespace test {

class TStateRecorder {
public:
    explicit TStateRecorder(uint32_t clockStart = 1000) {
        Instance() = this;
        UseVirtualClock(clockStart, TUtcTime{2026, 1, 1, 0, 0, 0, 0});
        g_application.Init();
        SetFastSpeed(0);
        TGameScreen::EnableDrawing();
        TApplication::UseLogicTable(kLogic);
        UseScreenTable(kScreens);
        UseInputTable(kInputs);
    }
    ~TStateRecorder() {
        TApplication::UseLogicTable(nullptr);
        UseScreenTable(nullptr);
        UseInputTable(nullptr);
        SetFastSpeed(0);
        Instance() = nullptr;
    }

    // The game's own quit state in place of the recording one (its enter destroys the window);
    // every other state keeps recording.
    void UseGameQuitState() {
        for (int state = 0; state < kAppStateCount; ++state) {
            m_screens[state] = kScreenRow;
            m_inputs[state] = kInputRow;
        }
        m_screens[StateQuit] = TScreenHandlers{QuitStateEnter, nullptr, nullptr};
        m_inputs[StateQuit] = TInputHandlers{nullptr, nullptr, nullptr};
        UseScreenTable(m_screens);
        UseInputTable(m_inputs);
    }

    std::vector<std::string>& Calls() { return m_calls; }
    // Runs action whenever the named call ("screen.frame 7") happens.
    void On(const std::string& call, std::function<void()> action) { m_actions[call] = std::move(action); }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : m_calls) n += c == call;
        return n;
    }

private:
    static TStateRecorder*& Instance() {
        static TStateRecorder* instance = nullptr;
        return instance;
    }
    static void Record(const char* hook, TApplication* application) {
        TStateRecorder* self = Instance();
        std::string call = std::string(hook) + " " + std::to_string(application->GetState());
        self->m_calls.push_back(call);
        auto it = self->m_actions.find(call);
        if (it != self->m_actions.end()) it->second();
    }
    template <int Hook>
    static void Logic(TApplication* a) {
        static const char* const kNames[] = {"app.enter", "app.update", "app.exit"};
        Record(kNames[Hook], a);
    }
    template <int Hook>
    static void Screen(TApplication* a) {
        static const char* const kNames[] = {"screen.enter", "screen.frame", "screen.leave"};
        Record(kNames[Hook], a);
    }
    template <int Hook>
    static void Input(TApplication* a) {
        static const char* const kNames[] = {"input.enter", "input.frame", "input.leave"};
        Record(kNames[Hook], a);
    }

    static constexpr TLogicHandlers kLogicRow{Logic<0>, Logic<1>, Logic<2>};
    static constexpr TScreenHandlers kScreenRow{Screen<0>, Screen<1>, Screen<2>};
    static constexpr TInputHandlers kInputRow{Input<0>, Input<1>, Input<2>};
    static constexpr TLogicHandlers kLogic[kAppStateCount] = {
        kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow,
        kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow,
        kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow, kLogicRow};
    static constexpr TScreenHandlers kScreens[kAppStateCount] = {
        kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow,
        kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow,
        kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow, kScreenRow};
    static constexpr TInputHandlers kInputs[kAppStateCount] = {
        kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow,
        kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow,
        kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow, kInputRow};

    TScreenHandlers m_screens[kAppStateCount] = {};
    TInputHandlers m_inputs[kAppStateCount] = {};
    std::vector<std::string> m_calls;
    std::map<std::string, std::function<void()>> m_actions;
};

}  // namespace test
