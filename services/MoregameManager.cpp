/*
 * Prepares the cross-promotion list and feeds it to the icon slots, the full-screen promotion and
 * the house ads. Awake keeps one manager across scenes and hooks it to the facade's static
 * callbacks; the completed fetch then leads to LoadMoregame, which filters the list, picks the
 * featured game and raises IsMoregameLoaded. Slots wait for that flag before they call GetGame,
 * which moves games between _moregameCanUse and _moregameUsed. Pictures arrive later through
 * callbacks, which hold Refs or shared data because their targets may be gone by then.
 */
#include "services/MoregameManager.hpp"

#include <cctype>

#include "engine/AdNetwork.hpp"
#include "engine/Application.hpp"
#include "engine/Http.hpp"
#include "engine/Log.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Random.hpp"
#include "engine/RemoteConfig.hpp"
#include "engine/SceneLoader.hpp"
#include "engine/WebImage.hpp"
#include "services/API.hpp"
#include "services/APIExtention.hpp"
#include "services/MoreGameFullManager.hpp"
#include "services/MoregameItemUi.hpp"

namespace starlock {

using namespace engine;
namespace {

// The manager that registered with the facade in this run.
Ref<MoregameManager> g_registered;

// Sends text to the facade's debug output; without an API object in the scene it does nothing.
void Debug(const std::string& text) {
    if (API* api = FindObjectOfType<API>()) api->ApiDebug(text);
}

}  // namespace

// Game links come in two forms here, a full store address and a bare application id. GetPackage
// reduces both to the id, so code that uses GameLink should go through it.
MoregameInfors MoregameManager::AndroidMoregameInfors() {
    MoregameInfors list;
    list.Moregames = {
        {"Skyhop Rally", "sprites/promo_skyhop.png", std::string(StoreLinkPrefix) + "com.quorvant.skyhop",
         "sprites/promo_skyhop_full.png", true},
        {"Gem Tide", "sprites/promo_gemtide.png", "com.quorvant.gemtide", "", false},
        {"Lantern Keep", "sprites/promo_lanternkeep.png",
         std::string(StoreLinkPrefix) + "com.quorvant.lanternkeep", "", false},
        {"Orbit Bakery", "sprites/promo_orbitbakery.png", "com.quorvant.orbitbakery", "", false},
    };
    return list;
}

std::vector<std::string> MoregameManager::BuiltInHosts() {
    std::vector<std::string> hosts;
    for (const auto& g : AndroidMoregameInfors().Moregames)
        for (const std::string* link : {&g.IconLink, &g.FullLink, &g.GameLink}) {
            const auto scheme = link->find("://");
            if (scheme == std::string::npos) continue;
            const std::string host = link->substr(scheme + 3, link->find('/', scheme + 3) - scheme - 3);
            if (!host.empty() && std::find(hosts.begin(), hosts.end(), host) == hosts.end())
                hosts.push_back(host);
        }
    return hosts;
}

std::string MoregameManager::GetPackage(const std::string& link) {
    const std::string prefix = StoreLinkPrefix;
    // Only a prefix at the very start counts, and everything after it is returned:
    // "com.quorvant.skyhop" from the full address, while "com.quorvant.gemtide" comes back
    // unchanged.
    if (link.rfind(prefix, 0) == 0) return link.substr(prefix.size());
    return link;
}

void MoregameManager::InitDefaultMoregame(std::map<std::string, std::string>& defaults) {
    // Stored in the form FromJson reads, so a default and a fetched value take the same path in
    // LoadMoregame.
    defaults[GetKey()] = AndroidMoregameInfors().ToJson().dump();
}

void MoregameManager::Awake() {
    // The first-run flag is settled before anything else.
    if (PlayerPrefs::GetInt("FirstOpenMoreGame", 0) == 0) {
        PlayerPrefs::SetInt("FirstOpenMoreGame", 1);
        openFirstTime = true;
    }
    // A manager from a later scene gives way to the registered one and removes its whole object,
    // before it can add a second set of callbacks below.
    if (MoregameManager* first = g_registered.Get(); first && first != this && !first->IsDestroying()) {
        Destroy(gameObject());
        return;
    }
    if (!CheckInstance()) return;
    g_registered = this;
    // Detached first, so that the object kept across scenes is not a child of one that goes with
    // its scene.
    if (transform()->parent()) transform()->SetParent(nullptr);
    DontDestroyOnLoad(gameObject());
    // The allowed hosts come from the built-in list alone; a fetched list does not add its own.
    Application::SetAllowedHosts(BuiltInHosts());
    API::OnSetDefault.push_back(&MoregameManager::InitDefaultMoregame);
    // The manager is looked up when the callback runs instead of capturing `this`, because the
    // static callback list can outlive the object.
    API::OnFetchCompleted.push_back([] {
        if (MoregameManager* m = g_registered.Get()) m->LoadMoregame();
    });
    // A facade that has already fetched (this scene came later) never calls back: prepare now.
    if (API* api = FindObjectOfType<API>(); api && api->IsRemoteFetchCompleted && !IsMoregameLoaded)
        LoadMoregame();
}

void MoregameManager::LoadMoregame() {
    // Later fetch callbacks end here, so games already handed out are not shuffled or offered
    // anew.
    if (IsMoregameLoaded) return;
    const std::string key = GetKey();
    std::string text = APIExtention::CorrectText(RemoteConfig::GetString(key));
    Debug(key + ": " + text);
    // The built-in list is the starting value: it survives an empty text, and also a refused one,
    // because FromJson leaves its output alone on failure.
    MoregameInfors list = AndroidMoregameInfors();
    if (!text.empty()) {
        std::string warning;
        if (!MoregameInfors::FromJson(text, list, warning))
            Log::Warning(warning + "; the built-in list stays in force");
    }
    moregameInfors = list;

    _moregameCanUse.clear();
    _moregameUsed.clear();
    // Installed games drop out before the pick, so the featured game is never one found installed
    // here.
    for (const auto& g : moregameInfors.Moregames)
        if (!Application::IsAppInstalled(GetPackage(g.GameLink))) _moregameCanUse.push_back(g);

    featureItem.reset();
    // Moves the first match into featureItem and out of the slot list, so ordinary slots do not
    // show the featured game too. It returns straight after the erase, which shifts the later
    // indexes.
    auto pick = [&](auto&& test) {
        for (size_t i = 0; i < _moregameCanUse.size(); ++i)
            if (test(_moregameCanUse[i])) {
                featureItem = _moregameCanUse[i];
                _moregameCanUse.erase(_moregameCanUse.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    };
    // A game marked Feature wins; failing that, the first one with a full-screen picture. If
    // neither exists, featureItem stays empty. With the built-in list and none of its games
    // installed, Skyhop Rally is taken and three games remain for the slots.
    if (!pick([](const MoregameInfor& g) { return g.Feature; }))
        pick([](const MoregameInfor& g) { return !APIExtention::CorrectText(g.FullLink).empty(); });
    // Shuffled only after the pick, which goes by the order of the list.
    APIExtention::Shuffle(_moregameCanUse);
    // Raised once the lists are complete, because waiting slots call GetGame as soon as they see
    // it.
    IsMoregameLoaded = true;
    HandHouseAds();

    FullMoregameShowed = false;
    if (featureItem && !APIExtention::CorrectText(featureItem->FullLink).empty()) {
        Ref<MoregameManager> self(this);
        WebImage::Load(APIExtention::CorrectText(featureItem->FullLink),
                       [self](std::shared_ptr<Texture> texture, const std::string&) {
                           MoregameManager* m = self.Get();
                           // After a failed load featureImage stays unset, and ShowMoregameFull
                           // then runs its callback instead of showing the promotion.
                           if (!m || !texture) return;
                           m->featureImage = texture;
                           Debug("Moregame full loaded");
                       });
    }
}

void MoregameManager::HandHouseAds() {
    // The house-ad network shows the same games, featured one first.
    std::vector<MoregameInfor> games;
    if (featureItem) games.push_back(*featureItem);
    games.insert(games.end(), _moregameCanUse.begin(), _moregameCanUse.end());
    GiveHouseAds(games);
}

void MoregameManager::GiveHouseAds(const std::vector<MoregameInfor>& games) {
    // Shared by all picture callbacks below, which may run after this function has returned. Entry
    // i belongs to games[i], and the vector does not change size once filled, so the captured
    // index stays valid.
    auto ads = std::make_shared<std::vector<HouseAd>>();
    for (const auto& g : games)
        ads->push_back({g.GameName, nullptr, nullptr, StoreLinkPrefix + GetPackage(g.GameLink)});
    // Handed over at once without pictures, so names and links do not wait for downloads.
    if (AdNetwork* net = AdNetwork::Current()) net->SetHouseAds(*ads);
    for (size_t i = 0; i < games.size(); ++i) {
        // Builds the callback for one picture of game i: `art` true fills the full-screen picture,
        // false the icon. Each arrival hands the whole list over again; a failed load leaves that
        // picture null.
        auto setIcon = [ads, i](bool art) {
            return [ads, i, art](std::shared_ptr<Texture> texture, const std::string&) {
                if (!texture) return;
                (art ? (*ads)[i].art : (*ads)[i].icon) = texture;
                if (AdNetwork* net = AdNetwork::Current()) net->SetHouseAds(*ads);
            };
        };
        if (!games[i].IconLink.empty()) WebImage::Load(games[i].IconLink, setIcon(false));
        if (!APIExtention::CorrectText(games[i].FullLink).empty())
            WebImage::Load(APIExtention::CorrectText(games[i].FullLink), setIcon(true));
    }
}

// The callback stands in for the promotion when the picture or the featured game is missing or the
// template cannot be built; it is not run after a successful showing.
void MoregameManager::ShowMoregameFull(const std::function<void()>& callBack) {
    if (FullMoregameShowed || openFirstTime) return;
    if (!featureImage || !featureItem) {
        if (callBack) callBack();
        return;
    }
    auto prefab = Prefab::Load(fullTemplate);
    GameObject* go = prefab ? SceneLoader::Instantiate(*prefab) : nullptr;
    MoreGameFullManager* full = go ? go->GetComponent<MoreGameFullManager>() : nullptr;
    if (!full) {
        Log::Error("MoregameManager: cannot make the full-screen promotion from " + fullTemplate);
        if (callBack) callBack();
        return;
    }
    // Set before ShowMoregame, which logs the game's name from Infor.
    full->Infor = *featureItem;
    full->ShowMoregame(featureImage);
    // Set only on success, so a later call can try again after a failed template.
    FullMoregameShowed = true;
}

void MoregameManager::GetGame(MoregameItemUi* item) {
    if (!item) return;
    // A featured slot falls back to an ordinary game when none was picked. The featured game
    // itself is not used up and can fill several slots.
    if (item->IsFeature && featureItem) {
        item->Infor = *featureItem;
    } else {
        // When every game has been handed out, the one handed out longest ago returns. With three
        // games, a fourth request gets the first one again.
        if (_moregameCanUse.empty() && !_moregameUsed.empty()) {
            _moregameCanUse.push_back(_moregameUsed.front());
            _moregameUsed.erase(_moregameUsed.begin());
        }
        if (!_moregameCanUse.empty()) {
            // The index is used unchecked, so this relies on an exclusive upper bound: three games
            // give 0, 1 or 2.
            const int i = Random::Range(0, static_cast<int>(_moregameCanUse.size()));
            item->Infor = _moregameCanUse[static_cast<size_t>(i)];
            _moregameCanUse.erase(_moregameCanUse.begin() + i);
            _moregameUsed.push_back(item->Infor);
        }
    }
    if (item->Infor.GameName.empty() && item->Infor.GameLink.empty()) return;
    if (item->Infor.IconLink.empty()) return;
    // Holds back AskForGame until SetIcon or a failed load clears it.
    item->IsLoading = true;
    const std::string package = GetPackage(item->Infor.GameLink);
    // The cache goes by application id, so a full address and a bare id for the same game share
    // one icon.
    if (auto it = MoregameLoaded.find(package); it != MoregameLoaded.end()) {
        item->SetIcon(it->second);
        return;
    }
    Ref<MoregameItemUi> slot(item);
    Ref<MoregameManager> self(this);
    // Remembers which icon this load is for, since the slot's Infor can change before the callback
    // runs.
    const std::string wanted = item->Infor.IconLink;
    WebImage::Load(wanted,
                   [slot, self, package, wanted](std::shared_ptr<Texture> texture, const std::string&) {
                       MoregameItemUi* s = slot.Get();
                       if (!texture) {
                           if (s) s->IsLoading = false;
                           return;
                       }
                       // Cached even if the slot is gone, so the next request for this game needs
                       // no load; emplace keeps an entry that is already there.
                       if (MoregameManager* m = self.Get()) m->MoregameLoaded.emplace(package, texture);
                       // The slot may have moved on to another game meanwhile.
                       if (s && s->Infor.IconLink == wanted) s->SetIcon(texture);
                   });
}

void MoregameManager::OnClick(MoregameItemUi* item) {
    if (item) OpenStorePage(item->Infor);
}

void MoregameManager::OpenStorePage(const MoregameInfor& infor) {
    // The prefix is removed and put back, so a full address is not prefixed twice and a bare id
    // becomes a full one.
    Application::OpenURL(StoreLinkPrefix + GetPackage(infor.GameLink));
}

// ---------------------------------------------------------------------------------------------
// Maintenance: the list from the spreadsheet

std::string MoregameManager::SheetAddress(bool isAnroid) const {
    // Document keys are 44 characters long.
    const std::string key = isAnroid ? "1AndroidStarlockMoreGamesQuorvantKeyAAAAAAAA"
                                     : "1IosStarlockMoreGamesQuorvantKeyBBBBBBBBBBBB";
    const std::string& sheet = isAnroid ? AndroidSheetId : IOSSheetId;
    const std::string& grid = isAnroid ? AndroidGridId : IOSGridId;
    return "https://docs.google.com/spreadsheet/ccc?key=" + key + "&usp=sharing&output=csv&id=" + sheet +
           "&gid=" + grid;
}

void MoregameManager::FillMoregameFromCsv(const std::string& csv, MoregameInfors& moregameInfors) {
    const auto rows = API::ParseSheet(csv);
    // Starts at 1 to skip the header row.
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& cells = rows[r];
        // Rows may be shorter than five columns; a missing cell reads as empty.
        auto cell = [&](size_t i) { return i < cells.size() ? cells[i] : std::string(); };
        // A row without a name is skipped, whatever its other cells hold.
        if (cell(0).empty()) continue;
        MoregameInfor game;
        game.GameName = cell(0);
        game.GameLink = cell(1);
        game.IconLink = cell(2);
        // The test is case-sensitive: "icon.PNG" becomes "icon.PNG.png".
        if (game.IconLink.find(".png") == std::string::npos) game.IconLink += ".png";
        std::string feature = cell(3);
        // The cast to unsigned char matters because tolower is undefined for negative values,
        // which bytes outside ASCII can have. "TRUE" and "True" count as true; "yes" and "1" do
        // not.
        for (char& c : feature) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        game.Feature = feature == "true";
        game.FullLink = cell(4);
        moregameInfors.Moregames.push_back(std::move(game));
    }
}

bool MoregameManager::LoadMoregameFromSheet(MoregameInfors& moregameInfors, bool isAnroid,
                                            std::string& error) const {
    // This empties the argument, which hides the member of the same name.
    moregameInfors.Moregames.clear();
    const HttpResponse r = HttpGet(SheetAddress(isAnroid));
    if (!r.ok()) return error = r.error, false;
    FillMoregameFromCsv(r.body, moregameInfors);
    return true;
}

}  // namespace starlock
