#pragma once
/// The cross-promotion list: read once per run after the remote fetch, games already installed
/// left out, one featured game picked, the others handed to the menu's icon slots in shuffled
/// order with their icons loaded and cached. The featured game may also show as a full-screen
/// promotion when the menu opens, at most once per run and never in the very first run.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DrawList.hpp"
#include "engine/Fields.hpp"
#include "framework/SingletonBehaviour.hpp"
#include "services/MoregameInfor.hpp"

namespace starlock {

class MoregameItemUi;
class MoreGameFullManager;

class MoregameManager final : public SingletonBehaviour<MoregameManager> {
public:
    static void Describe(engine::Fields<MoregameManager>& f) {
        f("fullTemplate", &MoregameManager::fullTemplate)
            .Doc("template of the full-screen promotion (an object with MoreGameFullManager)");
        f("AndroidSheetId", &MoregameManager::AndroidSheetId)
            .Doc("sheet the Android promotion list is read from");
        f("AndroidGridId", &MoregameManager::AndroidGridId).Doc("grid of that sheet");
        f("IOSSheetId", &MoregameManager::IOSSheetId).Doc("sheet the iOS promotion list is read from");
        f("IOSGridId", &MoregameManager::IOSGridId).Doc("grid of that sheet");
        f("FullMoregameShowed", &MoregameManager::FullMoregameShowed)
            .State()
            .Doc("the full-screen promotion has been shown in this run");
        f("openFirstTime", &MoregameManager::openFirstTime)
            .State()
            .Doc("this is the first run of the game on the device");
    }

    /// The template of the full-screen promotion (an object with MoreGameFullManager).
    std::string fullTemplate = "templates/MoreGameFull.json";
    std::string AndroidSheetId = "100000001";
    std::string AndroidGridId = "0";
    std::string IOSSheetId = "1";
    std::string IOSGridId = "0";

    /// The built-in list documents (remote-configuration defaults): the makers' own games.
    static MoregameInfors AndroidMoregameInfors();
    static MoregameInfors IosMoregameInfors() { return AndroidMoregameInfors(); }
    /// The store's app-page prefix for an application id.
    static constexpr const char* StoreLinkPrefix = "https://play.google.com/store/apps/details?id=";

    /// The list has been prepared in this run.
    static inline bool IsMoregameLoaded = false;

    // ---- State ----
    MoregameInfors moregameInfors;
    std::vector<MoregameInfor> _moregameCanUse;
    std::vector<MoregameInfor> _moregameUsed;
    /// Icons by application id.
    std::map<std::string, std::shared_ptr<engine::Texture>> MoregameLoaded;
    std::optional<MoregameInfor> featureItem;
    std::shared_ptr<engine::Texture> featureImage;
    bool FullMoregameShowed = false;
    /// This is the first run of the game on the device.
    bool openFirstTime = false;

    /// Adds the built-in list under GetKey() to the remote defaults.
    static void InitDefaultMoregame(std::map<std::string, std::string>& defaults);
    /// Prepares the list (after the remote fetch).
    void LoadMoregame();
    /// The full-screen promotion, when allowed (not shown before, not the first run, image ready).
    void ShowMoregameFull(const std::function<void()>& callBack);
    /// Gives the slot its game and starts its icon.
    void GetGame(MoregameItemUi* item);
    /// Opens the store page of the slot's game.
    void OnClick(MoregameItemUi* item);
    /// Opens the store page of a game.
    void OpenStorePage(const MoregameInfor& infor);
    /// "moregameInfor_android" on this build.
    static std::string GetKey() { return "moregameInfor_android"; }
    /// The application id of a store link (the app-page prefix removed).
    static std::string GetPackage(const std::string& link);
    /// The hosts of the built-in list's addresses (the address gate's allow-list).
    static std::vector<std::string> BuiltInHosts();

    /// Maintenance (no caller in the game): replaces the list with the games of the platform's
    /// spreadsheet, read from its CSV export the way the facade reads its ad-id sheet. The list is
    /// emptied first; false with `error` when the sheet cannot be fetched.
    bool LoadMoregameFromSheet(MoregameInfors& moregameInfors, bool isAnroid, std::string& error) const;
    /// Appends the games of a sheet's CSV text: one per line after the header, columns name,
    /// store link, icon (".png" added when the cell has none), feature ("true" in any case),
    /// full-screen picture.
    static void FillMoregameFromCsv(const std::string& csv, MoregameInfors& moregameInfors);
    /// The spreadsheet's CSV export address for the Android or iOS sheet.
    std::string SheetAddress(bool isAnroid) const;

    /// Hands these games to the house-ad network (featured first), their pictures as they load.
    static void GiveHouseAds(const std::vector<MoregameInfor>& games);

    /// Back to a new run (tests).
    static void ResetShared() { IsMoregameLoaded = false; }

    void Awake() override;

private:
    void HandHouseAds();
};

}  // namespace starlock
