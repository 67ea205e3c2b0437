#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Every remotely tunable value of the game, each read from the remote
// configuration service under its key with its built-in default. Nothing is
// cached: each read asks the service again. Switches are true exactly when the
// remote integer is 1. Main thread only.
class RCW {
public:
    RCW() = delete;

    static float INTERSTITIAL_WAIT_TIME();
    static float INTERSTITIAL_ACTIVATION_LEVEL();
    static bool NO_MONEY_SCALE();
    static std::string CHARACTER_SPEED_BY_LEVEL();
    static std::string LEVEL_ORDER();
    static int REPEAT_LEVEL();
    static float MONEY_MOVEMENT_DURATION_MULTIPLIER();
    static int INCREMENTAL_START_PRICE();
    static int INCREMENTAL_INCREMENT_PRICE();
    static bool ADS_ON();
    static int RATE_US_LEVEL();
    static float CONTINUE_BUTTON_APPEAR_DELAY();
    static std::string MONEY_TRANSFER_AMOUNT();
    static std::string MONEY_TRANSFER_LIMIT();
    static int DEFAULT_MONEY_PILE_VALUE();
    static std::string LEVEL_END_ITEM_PRICE();
    static bool UPGRADE_POPUP_ON();
    static bool UPGRADES_ON();
    static bool SHOP_ON();
    static bool SPECIAL_OFFER_ON();
    static bool LEVEL_END_TUTORIAL_ON();
    static bool START_TUTORIAL_OLD();
    static bool MONEY_INCREMENT_METHOD_OLD();
    static bool INCREMENTAL_METHOD_OLD();
    static bool VIBRATION_ON();
    static bool HOUSE_OFFER_ON();
    static bool CONTINUE_SHOPPING_ON();
    static bool PROGRESSION_MAP_ON();
    static float LOADING_BAR_TIME_LIMIT();
    static bool VIBRATION_DISABLED();
    static bool ANDROID_VIBRATION_DISABLED();
    static bool NAMING_ON();
    static std::string HOUSE_SELL_PRICES();
    static std::string HOUSE_SELL_PRICES_RW();

    using ListProperty = std::string (*)();
    // A list property's pieces by the shared rule of RemoteList: the property's
    // default (with a warning naming its key) when the remote text is
    // malformed or has fewer than `needed` pieces:
    //   std::vector<int> order = RCW::List(RCW::LEVEL_ORDER, containerCount);
    static std::vector<int> List(ListProperty property, std::size_t needed = 1);

    // The built-in default of LEVEL_END_ITEM_PRICE: 100 prices from 100, 225,
    // each next one adding 125 + 25 x ((n - 3) mod 16).
    static const std::string& DefaultLevelEndItemPrice();
};
