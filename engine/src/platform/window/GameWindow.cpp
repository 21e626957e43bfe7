#include "platform/window/GameWindow.hpp"

#include "engine/Application.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "engine/Application.hpp"
#include "engine/Asset.hpp"
#include "engine/AudioListener.hpp"
#include "engine/AudioModule.hpp"
#include "engine/Engine.hpp"
#include "engine/Graphics.hpp"
#include "engine/InputScript.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/RenderModule.hpp"
#include "engine/ReplayFile.hpp"
#include "engine/Runner.hpp"
#include "engine/SafeFile.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Screen.hpp"
#include "engine/Screenshot.hpp"
#include "engine/Time.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/render/SdlDrawer.hpp"
#include "platform/window/VirtualGamepad.hpp"

namespace engine::window {
namespace {

/// Longest real time one frame may report (a stall, a dragged window).
constexpr float kMaxFrameSeconds = 0.25f;
/// How often a growing --record file is rewritten while the game runs, in seconds.
constexpr double kRecordSaveSeconds = 0.5;

/// The shortest a frame may be: the display's refresh period (60 Hz when the display does not say).
/// With vsync the present already waits this long; without it (vsync off, or a driver that ignores
/// it, as software drawing does) the loop would otherwise spin a core at thousands of frames a second.
double FramePeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    int hz = (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) ? mode.refresh_rate : 0;
    if (hz < 30 || hz > 500) hz = 60;
    return 1.0 / hz;
}

#ifdef __linux__
/// Whether an executable of that name is on the PATH (SDL opens addresses with xdg-open here).
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}
#endif

std::string ScreenshotName() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return std::string("screenshot-") + stamp + ".png";
}

void SaveScreenshot(const DrawList& frame) {
    std::filesystem::path folder = PlayerPrefs::StoreFolder();
    std::filesystem::path file = (folder.empty() ? PlayerPrefs::DataFolder() : folder) / ScreenshotName();
    std::string error;
    const bool saved = Screenshot::SavePng(Screenshot::Render(frame), file.string(), &error);
    if (saved)
        Log::Info("screenshot saved: " + file.string());
    else
        Log::Warning("screenshot " + file.string() + " failed: " + error);
    if (Screenshot::onSaved) Screenshot::onSaved(file.string(), saved);
}

/// The game's icon on the window (the title bar, the task switcher).
void SetIcon(SDL_Window* window) {
    if (Application::windowIcon.empty()) return;
    const std::string file = Assets::Resolve(Application::windowIcon).string();
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        Log::Warning("window icon " + file + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

int GameWindow::Run(Engine& engine, const RunnerOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        std::cerr << "starlock: cannot start video: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) Application::SetFullScreen(true);
    if (Application::IsFullScreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow("Starlock", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, flags);
    if (!window) {
        std::cerr << "starlock: cannot open a window: " << SDL_GetError() << "\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return 1;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0)
        Screen::SetDpi(ddpi);
    SetIcon(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | (Application::IsVSync() ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::cerr << "starlock: cannot draw in the window: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        return 1;
    }

    int code = 0;
    // Addresses reach the system's browser through SDL, never through a shell.
    Application::urlOpener = [](const std::string& url) {
#ifdef __linux__
        // Without a launcher SDL would report success and nothing would open.
        static const bool launcher = OnPath("xdg-open");
        if (!launcher) {
            Log::Warning("OpenURL: this system has no browser launcher (xdg-open); the address is " + url);
            return;
        }
#endif
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Warning("OpenURL: the system could not open " + url + ": " + SDL_GetError());
    };
    {
        render::SdlDrawer drawer(renderer, true);
        input::SdlInput input;
        RenderModule* render = AddRenderModule(engine);

        // --record: every key and axis change, stamped with the start time of the frame it lands in.
        // The recording is kept in memory and rewritten whole (a safe write) a few times a second
        // while it grows and once at the end, so a crash or a full disk never leaves it cut mid-line.
        const bool record = !options.recordFile.empty();
        std::string recording = "# input recorded in the window; replay with --headless --input\n";
        bool recordingDirty = record, recordWarned = false;
        double recordSavedAt = -1e9;
        const auto saveRecording = [&](bool force) {
            if (!recordingDirty ||
                (!force && Time::realtimeSinceStartup - recordSavedAt < kRecordSaveSeconds))
                return;
            std::string why;
            recordSavedAt = Time::realtimeSinceStartup;
            if (WriteFileSafely(options.recordFile, recording, &why)) {
                recordingDirty = false;
            } else if (!recordWarned) {
                Log::Warning("cannot write the input recording (" + why + "); it is kept in memory");
                recordWarned = true;
            }
        };
        std::vector<InputEvent> pending;
        input.onChange = [&](const InputEvent& e) {
            if (record) pending.push_back(e);
        };
        input.LoadControllerMappings();
        input.OpenControllers();
        bool running = true;
        // Plugged in after the real pads: SDL announces it as a pad being connected.
        VirtualGamepad pad;
        if (!options.virtualGamepad.empty()) {
            std::string why;
            if (!pad.Attach(options.virtualGamepad, &why)) {
                std::cerr << "starlock: --virtual-gamepad " << why << "\n";
                code = 2;
                running = false;
            }
        }
        Application::displayApplier = [window, renderer](bool fullScreen, bool vsync) {
            SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            SDL_RenderSetVSync(renderer, vsync ? 1 : 0);
        };

        // --replay: the saved run's input drives the game, frame by frame at the recorded lengths,
        // paced to the clock; the player only watches (Space pauses, Tab doubles the speed, the
        // full stop or the right arrow steps one frame while paused).
        const bool replaying = !options.replayFile.empty();
        ReplayFile replay;
        if (replaying) {
            std::string why;
            if (!replay.Load(options.replayFile, &why)) {
                std::cerr << "starlock: " << why << "\n";
                code = 2;
                running = false;
            }
        }
        struct ReplayClock {
            bool paused = false;
            bool doubleSpeed = false;
            int steps = 0;         // frames asked for one at a time while paused
            double owed = 0;       // real seconds of play not yet run
            std::size_t span = 0;  // the recorded frame lengths, as far as played
            std::uint32_t inSpan = 0;
            bool ended = false;
        } replayClock;
        const auto nextReplayFrame = [&]() -> float {
            while (replayClock.span < replay.frames.size() &&
                   replayClock.inSpan >= replay.frames[replayClock.span].count) {
                ++replayClock.span;
                replayClock.inSpan = 0;
            }
            if (replayClock.span >= replay.frames.size()) return 1.0f / 60.0f;
            return replay.frames[replayClock.span].seconds;
        };
        int replayOverlay = 0;
        if (replaying)
            replayOverlay = Graphics::AddDrawSource([&](DrawList& out) {
                DrawCommand text;
                text.kind = DrawCommand::Kind::Text;
                text.layer = 250;
                text.fontSize = 30;
                text.color = {1, 1, 1, 0.9f};
                text.dst = {24, 16, 1872, 48};
                text.align = TextAlign::UpperLeft;
                text.text = "REPLAY " + replay.level + (replayClock.paused ? "   paused" : "") +
                            (replayClock.doubleSpeed ? "   2x" : "") +
                            (replayClock.ended ? "   (input ended)" : "") +
                            "      Space pause   Tab 2x   . step";
                out.Add(text);
            });

        DrawList frame;
        const double period = FramePeriod(window);
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        while (running && !engine.quitRequested()) {
            int winW = 0, winH = 0, outW = 0, outH = 0;
            SDL_GetWindowSize(window, &winW, &winH);
            SDL_GetRendererOutputSize(renderer, &outW, &outH);
            render::Letterbox box = render::Letterbox::Fit(winW, winH);
            input.SetViewport(box.scale, box.x, box.y, winW, winH);

            bool screenshot = false;
            // Before the events are read: SDL turns the pad's changes into controller events.
            if (!options.virtualGamepad.empty())
                pad.Apply(Time::realtimeSinceStartup, SceneManager::GetActiveSceneName());
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_WINDOWEVENT) {
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && AudioListener::pauseOnFocusLoss)
                        if (AudioModule* a = AudioModule::Current()) a->SetFocusPause(true);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                        if (AudioModule* a = AudioModule::Current()) a->SetFocusPause(false);
                }
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    SDL_Keycode k = e.key.keysym.sym;
                    bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
                    if (k == SDLK_F11 || altEnter) {
                        bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        Application::SetFullScreen(!full);
                    }
                    if (k == SDLK_F12) screenshot = true;
                    if (k == SDLK_F3 && render) render->debugView = !render->debugView;
                    if (altEnter) continue;  // not a Return press for the game
                    if (replaying) {
                        if (k == SDLK_SPACE) replayClock.paused = !replayClock.paused, replayClock.owed = 0;
                        if (k == SDLK_TAB) replayClock.doubleSpeed = !replayClock.doubleSpeed;
                        if ((k == SDLK_PERIOD || k == SDLK_RIGHT) && replayClock.paused) ++replayClock.steps;
                    }
                }
                // A replay plays its own input: the player's keys, pad and pointer stay out of the game.
                if (replaying && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
                input.Handle(e);
            }
            input.FlushPointer();
            if (!running) break;

            Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(double(now - last) / freq);
            last = now;
            dt = std::clamp(dt, 0.0f, kMaxFrameSeconds);
            if (record && !pending.empty()) {
                for (InputEvent& ev : pending) {
                    ev.time = Time::realtimeSinceStartup;  // the start of the frame they land in
                    recording += InputScript::Format(ev) + "\n";
                }
                recordingDirty = true;
                pending.clear();
            }
            if (record) saveRecording(false);
            if (render) render->frameSeconds = dt;
            if (!replaying) {
                engine.Frame(dt);
            } else {
                // The recorded frame lengths, as many as the clock (or the steps) allow; at most a
                // few per window frame, so a slow machine plays slower rather than stalling.
                if (!replayClock.paused) replayClock.owed += dt * (replayClock.doubleSpeed ? 2.0 : 1.0);
                for (int n = 0; n < 8 && !engine.quitRequested(); ++n) {
                    const float length = nextReplayFrame();
                    const bool step = replayClock.paused && replayClock.steps > 0;
                    if (!step && (replayClock.paused || replayClock.owed < length)) break;
                    if (step)
                        --replayClock.steps;
                    else
                        replayClock.owed -= length;
                    replay.script.Apply(Time::realtimeSinceStartup);
                    engine.Frame(length);
                    ++replayClock.inSpan;
                }
                replayClock.owed = std::min(replayClock.owed, 0.25);
                replayClock.ended = replay.script.Finished() && replayClock.span >= replay.frames.size();
            }

            Uint64 drawStart = SDL_GetPerformanceCounter();
            Graphics::CollectFrame(frame);
            drawer.Draw(frame, outW, outH);
            // Presenting waits for the display; that wait is no work of ours.
            engine.AddRenderWork(double(SDL_GetPerformanceCounter() - drawStart) / freq);
            SDL_RenderPresent(renderer);
            if (screenshot) SaveScreenshot(frame);
            // Sleep what is left of the frame when presenting did not wait for the display.
            double spent = double(SDL_GetPerformanceCounter() - now) / freq;
            if (spent < period - 0.001) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        }
        if (record) saveRecording(true);
        if (replayOverlay) Graphics::RemoveDrawSource(replayOverlay);
        Application::displayApplier = nullptr;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    Application::urlOpener = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    return code;
}

}  // namespace engine::window
