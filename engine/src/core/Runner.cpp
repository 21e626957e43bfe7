#include "engine/Runner.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/Asset.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Engine.hpp"
#include "engine/InputScript.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Registry.hpp"
#include "engine/SceneFormat.hpp"
#include "engine/SceneManager.hpp"
#include "engine/Time.hpp"

namespace engine {
namespace {

const char* kUsage =
    "usage: starlock [--headless] [--scene NAME|PATH] [--frames N | --seconds S] [--dt SECONDS]\n"
    "                [--input FILE] [--record FILE] [--prefs FILE] [--pref KEY=TYPE:VALUE]...\n"
    "                [--seed N] [--log FILE] [--dump FILE] [--dump-every K] [--screenshot FILE]\n"
    "                [--assets DIR] [--fullscreen] [--list-types]\n"
    "       starlock --format-scene FILE...   (rewrites scene and template files in their written form)\n"
    "See docs/headless.md.\n";

/// The dump names references by where their target is.
class DumpWriter final : public FieldWriter {
public:
    Json WriteRef(const Object* target) override {
        if (!target) return nullptr;
        if (auto* go = dynamic_cast<const GameObject*>(target)) return go->transform()->Path();
        if (auto* c = dynamic_cast<const Component*>(target))
            return c->gameObject()->transform()->Path() + ":" + c->TypeName();
        return nullptr;
    }
};

bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ApplyPref(const std::string& key, const std::string& typed, std::string& error) {
    auto colon = typed.find(':');
    if (colon == std::string::npos) {
        error = "--pref " + key + "=" + typed + ": value must be int:N, float:X or string:TEXT";
        return false;
    }
    std::string type = typed.substr(0, colon), value = typed.substr(colon + 1);
    if (type == "int") {
        long long v = 0;
        if (!ParseInt(value, v) || v < INT32_MIN || v > INT32_MAX)
            return error = "--pref " + key + ": bad int", false;
        PlayerPrefs::SetInt(key, static_cast<int>(v));
    } else if (type == "float") {
        double v = 0;
        if (!ParseDouble(value, v)) return error = "--pref " + key + ": bad float", false;
        PlayerPrefs::SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        PlayerPrefs::SetString(key, value);
    } else {
        error = "--pref " + key + ": unknown type '" + type + "' (int, float or string)";
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::function<Json()>>>& DumpSections() {
    static std::vector<std::pair<std::string, std::function<Json()>>> sections;
    return sections;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

bool ParseRunnerOptions(int argc, char** argv, RunnerOptions& o, std::string& error) {
    auto need = [&](int& i, const std::string& flag) -> const char* {
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--list-types") {
            o.listTypes = true;
        } else if (a == "--format-scene") {
            if (i + 1 >= argc) return error = "--format-scene needs at least one file", false;
            o.formatScenes.assign(argv + i + 1, argv + argc);
            break;
        } else if (a == "--scene") {
            if (!(v = need(i, a))) return false;
            o.scene = v;
        } else if (a == "--frames") {
            if (!(v = need(i, a))) return false;
            long long n = 0;
            if (!ParseInt(v, n) || n < 0 || n > 100000000)
                return error = "--frames takes a whole number >= 0", false;
            o.frames = static_cast<int>(n);
        } else if (a == "--seconds") {
            if (!(v = need(i, a))) return false;
            double s = 0;
            if (!ParseDouble(v, s) || s < 0) return error = "--seconds takes a number >= 0", false;
            o.seconds = s;
        } else if (a == "--dt") {
            if (!(v = need(i, a))) return false;
            double s = 0;
            if (!ParseDouble(v, s) || s <= 0 || s > 1) return error = "--dt takes seconds in (0, 1]", false;
            o.dt = s;
        } else if (a == "--input") {
            if (!(v = need(i, a))) return false;
            o.inputFile = v;
        } else if (a == "--record") {
            if (!(v = need(i, a))) return false;
            o.recordFile = v;
        } else if (a == "--prefs") {
            if (!(v = need(i, a))) return false;
            o.prefsFile = v;
        } else if (a == "--pref") {
            if (!(v = need(i, a))) return false;
            std::string kv = v;
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) return error = "--pref takes KEY=TYPE:VALUE", false;
            o.prefs.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        } else if (a == "--seed") {
            if (!(v = need(i, a))) return false;
            long long n = 0;
            if (!ParseInt(v, n) || n < 0) return error = "--seed takes a whole number >= 0", false;
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--log") {
            if (!(v = need(i, a))) return false;
            o.logFile = v;
        } else if (a == "--dump") {
            if (!(v = need(i, a))) return false;
            o.dumpFile = v;
        } else if (a == "--dump-every") {
            if (!(v = need(i, a))) return false;
            long long n = 0;
            if (!ParseInt(v, n) || n < 1 || n > 100000000)
                return error = "--dump-every takes a whole number >= 1", false;
            o.dumpEvery = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!(v = need(i, a))) return false;
            o.screenshotFile = v;
        } else if (a == "--assets") {
            if (!(v = need(i, a))) return false;
            o.assetRoot = v;
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (o.frames && o.seconds) return error = "give --frames or --seconds, not both", false;
    return true;
}

Json DumpState() {
    Json d = Json::object();
    d["scene"] = SceneManager::GetActiveSceneName();
    d["frame"] = Time::frameCount;
    d["time"] = Time::time;
    d["timeScale"] = Time::timeScale;
    Json objects = Json::array();
    DumpWriter writer;
    if (World* w = World::Current()) {
        w->ForEachObject([&](GameObject* go) {
            Json o = Json::object();
            Transform* t = go->transform();
            o["path"] = t->Path();
            o["name"] = go->name;
            o["tag"] = go->tag;
            o["layer"] = go->layer();
            o["active"] = go->activeInHierarchy();
            Vector3 p = t->position(), s = t->localScale();
            o["position"] = Json::array({p.x, p.y, p.z});
            o["rotation"] = t->rotation().EulerZDegrees();
            o["scale"] = Json::array({s.x, s.y, s.z});
            Json comps = Json::array();
            for (auto& c : go->components()) {
                if (dynamic_cast<Transform*>(c.get())) continue;
                Json cj = Json::object();
                cj["type"] = c->TypeName();
                auto* b = dynamic_cast<Behaviour*>(c.get());
                cj["enabled"] = b ? b->enabled() : true;
                const TypeInfo* type = c->typeInfo();
                cj["fields"] =
                    type ? WriteDeclared(type->fields, type->self(c.get()), writer) : Json::object();
                comps.push_back(std::move(cj));
            }
            o["components"] = std::move(comps);
            objects.push_back(std::move(o));
        });
    }
    d["objects"] = std::move(objects);
    d["prefs"] = PlayerPrefs::ToJson();
    Json log = Json::array();
    for (const auto& l : Log::Lines()) log.push_back({{"level", ToString(l.level)}, {"text", l.text}});
    d["log"] = std::move(log);
    for (auto& [key, section] : DumpSections())
        if (section) d[key] = section();
    return d;
}

Json DescribeTypes() {
    Json types = Json::array();
    for (const TypeInfo* t : Registry::Instance().All()) {
        Json defaults = t->Defaults();
        Json fields = Json::array();
        for (const auto& f : t->fields)
            fields.push_back({{"name", f.name},
                              {"kind", f.kind},
                              {"default", defaults.contains(f.name) ? defaults[f.name] : Json()}});
        Json methods = Json::array();
        for (const auto& m : t->methods) methods.push_back({{"name", m.name}, {"arg", m.argKind}});
        types.push_back({{"name", t->name},
                         {"creatable", t->creatable},
                         {"fields", std::move(fields)},
                         {"methods", std::move(methods)}});
    }
    return Json{{"types", std::move(types)}};
}

void AddDumpSection(const std::string& key, std::function<Json()> section) {
    for (auto& entry : DumpSections())
        if (entry.first == key) {
            entry.second = std::move(section);
            return;
        }
    DumpSections().emplace_back(key, std::move(section));
}

int RunMain(int argc, char** argv, const RunnerHooks& hooks) {
    RunnerOptions opts;
    std::string error;
    if (!ParseRunnerOptions(argc, argv, opts, error)) {
        if (!error.empty()) std::cerr << "starlock: " << error << "\n";
        std::cerr << kUsage;
        return error.empty() ? 0 : 2;
    }
    if (!opts.formatScenes.empty()) return FormatSceneFiles(opts.formatScenes) ? 1 : 0;
    if (!opts.logFile.empty()) Log::SetFile(opts.logFile);

    InputScript script;
    if (!opts.inputFile.empty() && !script.Load(opts.inputFile, &error)) {
        std::cerr << "starlock: " << error << "\n";
        return 2;
    }

    std::string root = !opts.assetRoot.empty() ? opts.assetRoot : hooks.defaultAssetRoot;
    if (!root.empty()) Assets::SetRoot(root);

    Registry& registry = Registry::Instance();
    RegisterCoreTypes(registry);
    if (hooks.registerTypes) hooks.registerTypes(registry);

    if (opts.listTypes) {
        std::cout << DescribeTypes().dump(1) << "\n";
        return 0;
    }

    // Headless runs never touch the player's own store unless asked to.
    if (!opts.prefsFile.empty())
        PlayerPrefs::Open(opts.prefsFile);
    else if (opts.headless)
        PlayerPrefs::OpenInMemory();
    else
        PlayerPrefs::Open(PlayerPrefs::DefaultFile());
    for (auto& [key, value] : opts.prefs)
        if (!ApplyPref(key, value, error)) {
            std::cerr << "starlock: " << error << "\n";
            return 2;
        }

    int code = 0;
    {
        EngineConfig config;
        config.headless = opts.headless;
        config.seed = opts.seed;
        Engine engine(config);
        if (hooks.installModules) hooks.installModules(engine, opts);
        SceneManager::LoadBuildList();
        std::string scene = opts.scene;
        if (scene.empty()) scene = hooks.defaultScene;
        if (scene.empty() && !SceneManager::BuildList().empty()) scene = SceneManager::BuildList().front();
        if (scene.empty()) {
            std::cerr << "starlock: no scene to run (empty build list and no --scene)\n";
            return 1;
        }
        if (!SceneManager::LoadSceneNow(scene, &error)) {
            std::cerr << "starlock: cannot load scene '" << scene << "':\n" << error << "\n";
            return 1;
        }
        if (!opts.headless) {
            if (!hooks.runWindowed) {
                std::cerr << "starlock: this build has no window; use --headless\n";
                return 1;
            }
            code = hooks.runWindowed(engine, opts);
        } else {
            long long frames = opts.frames ? *opts.frames
                               : opts.seconds
                                   ? static_cast<long long>(std::ceil(*opts.seconds / opts.dt - 1e-9))
                                   : static_cast<long long>(std::ceil(10.0 / opts.dt - 1e-9));
            Json series = Json::array();
            const float dt = static_cast<float>(opts.dt);
            for (long long f = 0; f < frames && !engine.quitRequested(); ++f) {
                script.Apply(Time::realtimeSinceStartup);
                engine.Frame(dt);
                if (opts.dumpEvery > 0 && (f + 1) % opts.dumpEvery == 0 && f + 1 < frames)
                    series.push_back(DumpState());
            }
            if (hooks.afterHeadless) hooks.afterHeadless(engine, opts);
            if (!opts.dumpFile.empty()) {
                Json final = DumpState();
                std::string text;
                if (opts.dumpEvery > 0) {
                    series.push_back(std::move(final));
                    text = series.dump(1) + "\n";
                } else {
                    text = final.dump(1) + "\n";
                }
                if (!WriteFile(opts.dumpFile, text)) {
                    std::cerr << "starlock: cannot write dump " << opts.dumpFile << "\n";
                    code = 1;
                }
            }
        }
    }
    PlayerPrefs::Save();
    return code;
}

}  // namespace engine
