/*
 * Checks that the game's settings read their own keys from the remote table, and give their
 * built-in defaults when a key is absent or its value is unusable. One table pairs the accessors
 * with their keys and defaults, and three tests walk it, letting the type of the default decide
 * which remote values to try. The other tests cover switches and lists, where text such as "15,5"
 * is split into integers and one bad piece discards the whole list. A test edits the table through
 * remote(), reads through RCW, then looks at the value and at the warnings in the world's log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "services/RCW.h"
#include "services/RemoteList.h"
#include "ServicesFixture.h"

namespace {

using engine::LogLevel;
using Value = std::variant<float, int, bool, std::string>;

// One row per setting, so that a new setting is covered by the table-driven tests as soon as it
// has a row here.
struct Accessor {
    const char* name;
    const char* key;
    // A callable rather than a stored value, because the tests change the remote table between
    // reads and each call has to ask again.
    std::function<Value()> read;
    // Carries the expected type as well as the value: variants compare equal only when they hold
    // the same alternative, so 2 and 2.0f would differ. The type also selects the branch taken in
    // the tests below.
    Value fallback;
};

const std::vector<Accessor>& Accessors() {
    // Built at the first call and then shared by the tests of the process. The row for
    // LEVEL_END_ITEM_PRICE takes its text from RCW itself, so comparing it here says nothing about
    // the numbers; LevelEndItemPriceDefaultFollowsItsRule checks those.
    static const std::vector<Accessor> all = {
        {"INTERSTITIAL_WAIT_TIME", "interstitial_wait_time", [] { return Value(RCW::INTERSTITIAL_WAIT_TIME()); }, 30.0f},
        {"INTERSTITIAL_ACTIVATION_LEVEL", "interstitial_activation_level", [] { return Value(RCW::INTERSTITIAL_ACTIVATION_LEVEL()); }, 4.0f},
        {"NO_MONEY_SCALE", "no_money_effect", [] { return Value(RCW::NO_MONEY_SCALE()); }, true},
        {"CHARACTER_SPEED_BY_LEVEL", "character_speed_by_level", [] { return Value(RCW::CHARACTER_SPEED_BY_LEVEL()); }, std::string("14,16,18,20,22")},
        {"LEVEL_ORDER", "level_order", [] { return Value(RCW::LEVEL_ORDER()); },
         std::string("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40")},
        {"REPEAT_LEVEL", "repeat_level", [] { return Value(RCW::REPEAT_LEVEL()); }, 2},
        {"MONEY_MOVEMENT_DURATION_MULTIPLIER", "money_speed_multiplier", [] { return Value(RCW::MONEY_MOVEMENT_DURATION_MULTIPLIER()); }, 0.6f},
        {"INCREMENTAL_START_PRICE", "incremental_start_price", [] { return Value(RCW::INCREMENTAL_START_PRICE()); }, 50},
        {"INCREMENTAL_INCREMENT_PRICE", "incremental_increment_price", [] { return Value(RCW::INCREMENTAL_INCREMENT_PRICE()); }, 100},
        {"ADS_ON", "ads_on", [] { return Value(RCW::ADS_ON()); }, true},
        {"RATE_US_LEVEL", "rate_us_level", [] { return Value(RCW::RATE_US_LEVEL()); }, 3},
        {"CONTINUE_BUTTON_APPEAR_DELAY", "continue_button_appear_delay", [] { return Value(RCW::CONTINUE_BUTTON_APPEAR_DELAY()); }, 3.0f},
        {"MONEY_TRANSFER_AMOUNT", "money_transfer_amount", [] { return Value(RCW::MONEY_TRANSFER_AMOUNT()); }, std::string("15,5")},
        {"MONEY_TRANSFER_LIMIT", "money_transfer_limit", [] { return Value(RCW::MONEY_TRANSFER_LIMIT()); }, std::string("500,50")},
        {"DEFAULT_MONEY_PILE_VALUE", "default_money_pile_value", [] { return Value(RCW::DEFAULT_MONEY_PILE_VALUE()); }, 100},
        {"LEVEL_END_ITEM_PRICE", "level_end_item_price", [] { return Value(RCW::LEVEL_END_ITEM_PRICE()); }, RCW::DefaultLevelEndItemPrice()},
        {"UPGRADE_POPUP_ON", "upgrade_popup_on", [] { return Value(RCW::UPGRADE_POPUP_ON()); }, false},
        {"UPGRADES_ON", "upgrades_on", [] { return Value(RCW::UPGRADES_ON()); }, false},
        {"SHOP_ON", "shop_on", [] { return Value(RCW::SHOP_ON()); }, true},
        {"SPECIAL_OFFER_ON", "special_offer_on", [] { return Value(RCW::SPECIAL_OFFER_ON()); }, true},
        {"LEVEL_END_TUTORIAL_ON", "level_end_tutorial_on", [] { return Value(RCW::LEVEL_END_TUTORIAL_ON()); }, false},
        {"START_TUTORIAL_OLD", "start_tutorial_old", [] { return Value(RCW::START_TUTORIAL_OLD()); }, false},
        {"MONEY_INCREMENT_METHOD_OLD", "money_increment_method_old", [] { return Value(RCW::MONEY_INCREMENT_METHOD_OLD()); }, true},
        {"INCREMENTAL_METHOD_OLD", "incremental_method_old", [] { return Value(RCW::INCREMENTAL_METHOD_OLD()); }, true},
        {"VIBRATION_ON", "vibration_on", [] { return Value(RCW::VIBRATION_ON()); }, true},
        {"HOUSE_OFFER_ON", "house_offer_on", [] { return Value(RCW::HOUSE_OFFER_ON()); }, true},
        {"CONTINUE_SHOPPING_ON", "continue_shopping_on", [] { return Value(RCW::CONTINUE_SHOPPING_ON()); }, true},
        {"PROGRESSION_MAP_ON", "progression_map_on", [] { return Value(RCW::PROGRESSION_MAP_ON()); }, true},
        {"LOADING_BAR_TIME_LIMIT", "loading_bar_time_limit", [] { return Value(RCW::LOADING_BAR_TIME_LIMIT()); }, 6.0f},
        {"VIBRATION_DISABLED", "vibration_disabled", [] { return Value(RCW::VIBRATION_DISABLED()); }, false},
        {"ANDROID_VIBRATION_DISABLED", "android_vibration_disabled", [] { return Value(RCW::ANDROID_VIBRATION_DISABLED()); }, false},
        {"NAMING_ON", "naming_on", [] { return Value(RCW::NAMING_ON()); }, true},
        {"HOUSE_SELL_PRICES", "house_sell_prices", [] { return Value(RCW::HOUSE_SELL_PRICES()); }, std::string("1500,3000,4500,6000,7500,9000")},
        {"HOUSE_SELL_PRICES_RW", "house_sell_prices_rw", [] { return Value(RCW::HOUSE_SELL_PRICES_RW()); }, std::string("2250,4500,6750,9000,11250,13500")},
    };
    return all;
}

class RCWTest : public servicestest::ServicesFixture {};

TEST_F(RCWTest, EveryAccessorYieldsItsDefaultWithoutRemoteValues) {
    // Guards against a row being dropped unnoticed; change the count together with the table.
    ASSERT_EQ(Accessors().size(), 34u);
    for (const Accessor& a : Accessors()) EXPECT_EQ(a.read(), a.fallback) << a.name;
}

// Each accessor asks its own key, of its own kind, on every read.
TEST_F(RCWTest, EveryAccessorReadsItsKeyAtEachRead) {
    for (const Accessor& a : Accessors()) {
        SCOPED_TRACE(a.name);
        std::visit(
            [&](const auto& fallback) {
                using T = std::decay_t<decltype(fallback)>;
                if constexpr (std::is_same_v<T, bool>) {
                    // The opposite of the default comes first, because a read that ignored the
                    // table would still return the default. For ads_on, which defaults to true, 0
                    // must read false and then 1 must read true.
                    remote().Set(a.key, fallback ? 0 : 1);
                    EXPECT_EQ(a.read(), Value(!fallback));
                    remote().Set(a.key, fallback ? 1 : 0);
                    EXPECT_EQ(a.read(), Value(fallback));
                } else if constexpr (std::is_same_v<T, int>) {
                    // 77 is not the default of any integer row, so the value can only have come
                    // from the table.
                    remote().Set(a.key, 77);
                    EXPECT_EQ(a.read(), Value(77));
                } else if constexpr (std::is_same_v<T, float>) {
                    // The activation level is an integer handed out as a float.
                    remote().Set(a.key, 7);
                    EXPECT_EQ(a.read(), Value(7.0f));
                } else {
                    remote().Set(a.key, "9,8");
                    EXPECT_EQ(a.read(), Value(std::string("9,8")));
                }
            },
            a.fallback);
        // With the key gone the default must return, which shows that no earlier remote value is
        // kept. It also leaves the table empty for the next row.
        remote().Remove(a.key);
        EXPECT_EQ(a.read(), a.fallback);
    }
}

// A switch compares with 1 instead of testing for non-zero, so 2 and -1 read false. The two keys
// have opposite defaults: ads_on (true) shows that 2 is not replaced by the default, and
// upgrades_on (false) shows that 1 really switches it on.
TEST_F(RCWTest, SwitchIsTrueOnlyForOne) {
    const struct {
        int remoteValue;
        bool reads;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {100, false}};
    for (const auto& c : cases) {
        remote().Set("ads_on", c.remoteValue);
        remote().Set("upgrades_on", c.remoteValue);
        EXPECT_EQ(RCW::ADS_ON(), c.reads) << c.remoteValue;
        EXPECT_EQ(RCW::UPGRADES_ON(), c.reads) << c.remoteValue;
    }
}

TEST_F(RCWTest, LevelEndItemPriceDefaultFollowsItsRule) {
    // The second argument is the number of entries the caller needs; a remote list shorter than
    // that is rejected in favour of the default.
    const std::vector<int> prices = RCW::List(RCW::LEVEL_END_ITEM_PRICE, 100);
    ASSERT_EQ(prices.size(), 100u);
    // A starts-with test, since rfind from position 0 can match only at the beginning. The
    // trailing comma makes 1100 a complete piece, not the start of a longer number.
    EXPECT_EQ(RCW::DefaultLevelEndItemPrice().rfind("100,225,350,500,675,875,1100,", 0), 0u);
    // Entry 99 lies 96 places, or six rounds of sixteen, after entry 3, so it costs 350 + 6 * 5000
    // = 30350. Entry 100 follows from entry 4 in the same way: 500 + 30000 = 30500.
    EXPECT_EQ(prices[98], 30350);
    EXPECT_EQ(prices[99], 30500);
    // Entries count from 1 and are sixteen apart, so their prices rise by 5000 each time; the loop
    // subtracts 1 to get the index.
    const int entries[] = {2, 18, 34, 50, 66, 82, 98};
    const int values[] = {225, 5225, 10225, 15225, 20225, 25225, 30225};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(prices[static_cast<std::size_t>(entries[i] - 1)], values[i]) << entries[i];
    // Sixteen steps of 125 .. 500 add up to 5000.
    for (std::size_t n = 18; n < 100; ++n) EXPECT_EQ(prices[n] - prices[n - 16], 5000) << n;
}

// Either the whole remote list is used or none of it: "20,x,40,50,60" yields the five default
// speeds and keeps none of its valid pieces. A minus sign is accepted, while a plus sign, a space,
// an empty piece, a fraction or a number too large for int is not.
TEST_F(RCWTest, MalformedRemoteListFallsBackToItsDefaultNamingTheKey) {
    const struct {
        const char* text;
        // The rows with unparsable text need only 1 entry, so the bad piece, not a short list,
        // must cause the fallback. Only "20,30" fails on its length.
        std::size_t needed;
        std::vector<int> expected;
        const char* warning;  // nullptr: none
    } cases[] = {
        {"20,30,40,50,60", 5, {20, 30, 40, 50, 60}, nullptr},
        {"-1,2", 2, {-1, 2}, nullptr},
        {"20,30", 5, {14, 16, 18, 20, 22}, "2 pieces where 5 are needed"},
        {"20,x,40,50,60", 1, {14, 16, 18, 20, 22}, "not a decimal integer"},
        {"20, 30", 1, {14, 16, 18, 20, 22}, "not a decimal integer"},
        {"20,,30", 1, {14, 16, 18, 20, 22}, "not a decimal integer"},
        {"", 1, {14, 16, 18, 20, 22}, "not a decimal integer"},
        {"+5", 1, {14, 16, 18, 20, 22}, "not a decimal integer"},
        {"1.5", 1, {14, 16, 18, 20, 22}, "not a decimal integer"},
        {"99999999999", 1, {14, 16, 18, 20, 22}, "not a decimal integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Count and Contains search the whole log, so the warnings of the previous case have to go
        // first.
        world().log().Clear();
        remote().Set("character_speed_by_level", c.text);
        EXPECT_EQ(RCW::List(RCW::CHARACTER_SPEED_BY_LEVEL, c.needed), c.expected);
        if (c.warning == nullptr) {
            EXPECT_EQ(world().log().Count(LogLevel::Warning), 0);
        } else {
            EXPECT_TRUE(world().log().Contains(LogLevel::Warning, "\"character_speed_by_level\""));
            EXPECT_TRUE(world().log().Contains(LogLevel::Warning, c.warning));
        }
    }
}

// Remote values of the wrong kind fall back to the default, with one warning
// naming the key however often the game reads it.
TEST_F(RCWTest, EveryKeyOfTheWrongKindReadsItsDefaultWithOneWarning) {
    // These serve for switches as well as for int and float settings. "1.5e99999" is text that
    // looks like a number but is beyond the range of a double.
    const nlohmann::json wrongForNumbers[] = {nlohmann::json::object({{"a", 1}}), nlohmann::json::array({1, 2}), "ten",
                                              "1.5e99999", 1e300};
    const nlohmann::json wrongForStrings[] = {nlohmann::json::object({{"a", 1}}), nlohmann::json::array({"1", "2"}), true};
    for (const Accessor& a : Accessors()) {
        const bool isString = std::holds_alternative<std::string>(a.fallback);
        // The two arrays differ in length, so both are wrapped in a span to give the conditional a
        // single type.
        for (const nlohmann::json& wrong : isString ? std::span<const nlohmann::json>(wrongForStrings)
                                                    : std::span<const nlohmann::json>(wrongForNumbers)) {
            // A huge float is a fine float but no integer; floats read 1e300 as out of range too.
            SCOPED_TRACE(std::string(a.name) + " = " + wrong.dump());
            world().log().Clear();
            // Setting another wrong value must bring a new warning even though this key has warned
            // before, so the limit of one applies to each value and not to the key for good.
            remote().Set(a.key, wrong);
            EXPECT_EQ(a.read(), a.fallback);
            // The second read must give the default again without adding to the single warning
            // expected below.
            EXPECT_EQ(a.read(), a.fallback);
            EXPECT_EQ(world().log().Count(LogLevel::Warning), 1) << world().log().Dump();
            EXPECT_TRUE(world().log().Contains(LogLevel::Warning, std::string("\"") + a.key + "\""));
        }
        remote().Remove(a.key);
    }
}

// Every list the game reads falls back as a whole, warning once per bad text.
TEST_F(RCWTest, EveryMalformedListFallsBackWithOneWarningPerText) {
    // The two arrays are matched by index, so a list added to one needs its key at the same place
    // in the other.
    const RCW::ListProperty lists[] = {RCW::CHARACTER_SPEED_BY_LEVEL, RCW::LEVEL_ORDER,    RCW::MONEY_TRANSFER_AMOUNT,
                                       RCW::MONEY_TRANSFER_LIMIT,     RCW::LEVEL_END_ITEM_PRICE, RCW::HOUSE_SELL_PRICES,
                                       RCW::HOUSE_SELL_PRICES_RW};
    const char* keys[] = {"character_speed_by_level", "level_order",       "money_transfer_amount", "money_transfer_limit",
                          "level_end_item_price",     "house_sell_prices", "house_sell_prices_rw"};
    for (std::size_t i = 0; i < std::size(lists); ++i) {
        SCOPED_TRACE(keys[i]);
        // Read while the key is still unset, so this is the built-in list that the bad texts must
        // lead back to.
        const std::vector<int> defaults = RCW::List(lists[i]);
        // The last text is a lone comma, which splits into two empty pieces.
        for (const char* bad : {"1;2;3", "1,two,3", "[1,2]", ","}) {
            world().log().Clear();
            remote().Set(keys[i], bad);
            for (int read = 0; read < 3; ++read) EXPECT_EQ(RCW::List(lists[i]), defaults) << bad;
            EXPECT_EQ(world().log().Count(LogLevel::Warning), 1) << bad << world().log().Dump();
            // The quotes matter because house_sell_prices is also the beginning of
            // house_sell_prices_rw; without them a warning about the longer key would pass for the
            // shorter one.
            EXPECT_TRUE(world().log().Contains(LogLevel::Warning, std::string("\"") + keys[i] + "\""));
        }
        remote().Remove(keys[i]);
    }
}

TEST_F(RCWTest, ListsUseTheirOwnDefaults) {
    remote().Set("money_transfer_limit", "oops");
    // "1" is a valid list of one entry. It is refused only because the read below needs six,
    // whereas "oops" fails as a number.
    remote().Set("house_sell_prices_rw", "1");
    EXPECT_EQ(RCW::List(RCW::MONEY_TRANSFER_LIMIT, 2), (std::vector<int>{500, 50}));
    EXPECT_EQ(RCW::List(RCW::HOUSE_SELL_PRICES_RW, 6), (std::vector<int>{2250, 4500, 6750, 9000, 11250, 13500}));
    EXPECT_EQ(RCW::List(RCW::LEVEL_ORDER, 40).size(), 40u);
    EXPECT_EQ(RCW::List(RCW::MONEY_TRANSFER_AMOUNT), (std::vector<int>{15, 5}));
    EXPECT_EQ(RCW::List(RCW::HOUSE_SELL_PRICES, 6).back(), 9000);
}

}  // namespace
