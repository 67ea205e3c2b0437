/*
 * Turns each tunable value into a read of the remote configuration service, made with a key and a
 * built-in default. Scalar getters go through small helpers that look up the current service at
 * each call, so no reference to it is held between reads. List values come back as raw
 * comma-separated text. List finds the key and default belonging to such a getter and hands them,
 * with the text just read, to RemoteList for parsing.
 */
#include "services/RCW.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/services/ServicesSystem.h"
#include "services/RemoteList.h"

namespace {

engine::RemoteConfig& Service() { return engine::ServicesSystem::Current().remoteConfig(); }

float Float(std::string_view key, float fallback) { return Service().GetFloat(key, fallback); }
int Int(std::string_view key, int fallback) { return Service().GetInt(key, fallback); }
// The fallback is the integer 0 or 1 rather than a bool because it goes through the same integer
// read: a remote 2 gives false, just as 0 does.
bool Switch(std::string_view key, int fallback) { return Service().GetInt(key, fallback) == 1; }
std::string String(std::string_view key, std::string_view fallback) { return Service().GetString(key, fallback); }

// The list defaults are named constants because two places use them, the getter and the table in
// List. If the two differed, a missing value and a malformed one would fall back to different
// lists.
constexpr std::string_view kSpeedByLevel = "14,16,18,20,22";
constexpr std::string_view kLevelOrder =
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40";
constexpr std::string_view kMoneyTransferAmount = "15,5";
constexpr std::string_view kMoneyTransferLimit = "500,50";
constexpr std::string_view kHouseSellPrices = "1500,3000,4500,6000,7500,9000";
constexpr std::string_view kHouseSellPricesRw = "2250,4500,6750,9000,11250,13500";

// Ties a getter to its key and default. The views do not own their text, so they must point at
// literals or static strings.
struct ListEntry {
    RCW::ListProperty property;
    std::string_view key;
    std::string_view fallback;
};

}  // namespace

float RCW::INTERSTITIAL_WAIT_TIME() { return Float("interstitial_wait_time", 30.0f); }
// The remote value is a whole number, read as an integer and only then widened to float.
float RCW::INTERSTITIAL_ACTIVATION_LEVEL() { return static_cast<float>(Int("interstitial_activation_level", 4)); }
bool RCW::NO_MONEY_SCALE() { return Switch("no_money_effect", 1); }
std::string RCW::CHARACTER_SPEED_BY_LEVEL() { return String("character_speed_by_level", kSpeedByLevel); }
std::string RCW::LEVEL_ORDER() { return String("level_order", kLevelOrder); }
int RCW::REPEAT_LEVEL() { return Int("repeat_level", 2); }
float RCW::MONEY_MOVEMENT_DURATION_MULTIPLIER() { return Float("money_speed_multiplier", 0.6f); }
int RCW::INCREMENTAL_START_PRICE() { return Int("incremental_start_price", 50); }
int RCW::INCREMENTAL_INCREMENT_PRICE() { return Int("incremental_increment_price", 100); }
bool RCW::ADS_ON() { return Switch("ads_on", 1); }
int RCW::RATE_US_LEVEL() { return Int("rate_us_level", 3); }
float RCW::CONTINUE_BUTTON_APPEAR_DELAY() { return Float("continue_button_appear_delay", 3.0f); }
std::string RCW::MONEY_TRANSFER_AMOUNT() { return String("money_transfer_amount", kMoneyTransferAmount); }
std::string RCW::MONEY_TRANSFER_LIMIT() { return String("money_transfer_limit", kMoneyTransferLimit); }
int RCW::DEFAULT_MONEY_PILE_VALUE() { return Int("default_money_pile_value", 100); }
std::string RCW::LEVEL_END_ITEM_PRICE() { return String("level_end_item_price", DefaultLevelEndItemPrice()); }
bool RCW::UPGRADE_POPUP_ON() { return Switch("upgrade_popup_on", 0); }
bool RCW::UPGRADES_ON() { return Switch("upgrades_on", 0); }
bool RCW::SHOP_ON() { return Switch("shop_on", 1); }
bool RCW::SPECIAL_OFFER_ON() { return Switch("special_offer_on", 1); }
bool RCW::LEVEL_END_TUTORIAL_ON() { return Switch("level_end_tutorial_on", 0); }
bool RCW::START_TUTORIAL_OLD() { return Switch("start_tutorial_old", 0); }
bool RCW::MONEY_INCREMENT_METHOD_OLD() { return Switch("money_increment_method_old", 1); }
bool RCW::INCREMENTAL_METHOD_OLD() { return Switch("incremental_method_old", 1); }
bool RCW::VIBRATION_ON() { return Switch("vibration_on", 1); }
bool RCW::HOUSE_OFFER_ON() { return Switch("house_offer_on", 1); }
bool RCW::CONTINUE_SHOPPING_ON() { return Switch("continue_shopping_on", 1); }
bool RCW::PROGRESSION_MAP_ON() { return Switch("progression_map_on", 1); }
float RCW::LOADING_BAR_TIME_LIMIT() { return Float("loading_bar_time_limit", 6.0f); }
bool RCW::VIBRATION_DISABLED() { return Switch("vibration_disabled", 0); }
bool RCW::ANDROID_VIBRATION_DISABLED() { return Switch("android_vibration_disabled", 0); }
bool RCW::NAMING_ON() { return Switch("naming_on", 1); }
std::string RCW::HOUSE_SELL_PRICES() { return String("house_sell_prices", kHouseSellPrices); }
std::string RCW::HOUSE_SELL_PRICES_RW() { return String("house_sell_prices_rw", kHouseSellPricesRw); }

// The text is built once, on the first call, and then kept for the rest of the run, which lets the
// table in List hold a view of it.
const std::string& RCW::DefaultLevelEndItemPrice() {
    static const std::string prices = [] {
        std::string text = "100,225";
        int price = 225;
        for (int n = 3; n <= 100; ++n) {
            // The step grows by 25 for 16 prices and then starts again. Price 3 is 225 + 125 =
            // 350, price 4 is 350 + 150 = 500, price 18 adds 500, and price 19 adds 125 again.
            price += 125 + 25 * ((n - 3) % 16);
            text += ',' + std::to_string(price);
        }
        return text;
    }();
    return prices;
}

// The getter's address serves as the identity of the list: it is compared with the table, then
// called for the current text. A new list property needs a row here as well as its getter, or this
// throws.
std::vector<int> RCW::List(ListProperty property, std::size_t needed) {
    static const std::array<ListEntry, 7> kLists{{
        {&RCW::CHARACTER_SPEED_BY_LEVEL, "character_speed_by_level", kSpeedByLevel},
        {&RCW::LEVEL_ORDER, "level_order", kLevelOrder},
        {&RCW::MONEY_TRANSFER_AMOUNT, "money_transfer_amount", kMoneyTransferAmount},
        {&RCW::MONEY_TRANSFER_LIMIT, "money_transfer_limit", kMoneyTransferLimit},
        {&RCW::LEVEL_END_ITEM_PRICE, "level_end_item_price", DefaultLevelEndItemPrice()},
        {&RCW::HOUSE_SELL_PRICES, "house_sell_prices", kHouseSellPrices},
        {&RCW::HOUSE_SELL_PRICES_RW, "house_sell_prices_rw", kHouseSellPricesRw},
    }};
    for (const ListEntry& entry : kLists) {
        if (entry.property == property) return RemoteList::Parse(entry.key, property(), entry.fallback, needed);
    }
    // Reached by a function of the right signature that has no row in the table, which is a
    // programming error and not a matter of remote data.
    throw std::invalid_argument("RCW::List: not a list property");
}
