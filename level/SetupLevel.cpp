/*
 * Applies the progress held in LevelManager's static activeStar and currentPos to the scene each
 * time the component is enabled. Stars are matched by CoinID, so the numbers from CreateStarID()
 * must stay the same between collecting a star and hiding it.
 */
#include "level/SetupLevel.hpp"

#include <algorithm>

#include "engine/Objects.hpp"
#include "level/LevelManager.hpp"
#include "level/PlayerController.hpp"
#include "meta/CoinPickup.hpp"

namespace starlock {

using namespace engine;

// With 7 stars, 7 * 0.8 = 5.6 is cut to 5.
int SetupLevel::RequiredStars() {
    const SetupLevel* setup = FindObjectOfType<SetupLevel>();
    return setup ? setup->GetStarRequire() : 0;
}

void SetupLevel::ActiveStar() {
    const auto& collected = LevelManager::activeStar;
    for (CoinPickup* star : FindObjectsOfType<CoinPickup>(true))
        if (std::find(collected.begin(), collected.end(), star->CoinID) != collected.end())
            star->gameObject()->SetActive(false);
}

void SetupLevel::CreateStarID() {
    int next = 0;
    for (CoinPickup* star : FindObjectsOfType<CoinPickup>(true)) star->CoinID = next++;
    starInScenesCount = next;
}

void SetupLevel::OnEnable() {
    ActiveStar();
    if (PlayerController* player = FindObjectOfType<PlayerController>()) {
        Transform* t = player->transform();
        // (0, 0, 0) stands for "no position saved yet".
        if (LevelManager::currentPos != Vector3{0, 0, 0}) {
            t->SetPosition(LevelManager::currentPos);
        } else if (GameObject* start = starPos.Get()) {
            t->SetPosition(start->transform()->position());
            // Saving the start point makes the next enable take the branch above, unless
            // currentPos is changed in between.
            LevelManager::currentPos = start->transform()->position();
        }
    }
    if (CameraBounds* bounds = boundCamera.Get()) {
        if (GameObject* left = leftLimiter.Get()) {
            Vector3 p = left->transform()->position();
            // Only x comes from the camera bounds; the wall keeps its height and depth.
            left->transform()->SetPosition({bounds->left, p.y, p.z});
        }
        if (GameObject* right = rightLimiter.Get()) {
            Vector3 p = right->transform()->position();
            right->transform()->SetPosition({bounds->right, p.y, p.z});
        }
    }
}

}  // namespace starlock
