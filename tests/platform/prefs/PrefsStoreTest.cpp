/*
 * Exercises PrefsStore on its own, without a World: how the type of a stored value decides what
 * each getter returns, and which calls set the dirty flag that Save clears.
 */
#include <gtest/gtest.h>

#include "platform/prefs/PrefsStore.h"

namespace {

using engine::PrefsStore;

TEST(PrefsStoreTest, AGetOfAnotherTypeReturnsTheDefault) {
    PrefsStore store;
    store.SetInt("i", 7);
    store.SetFloat("f", 0.25f);
    store.SetString("s", "text");
    // A column that does not fit the stored type holds the default passed in the loop: "f" read as
    // an int gives -1, not 0.25 cut down to 0.
    struct Row {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    } rows[] = {
        {"i", 7, -1.0f, "fallback"},
        {"f", -1, 0.25f, "fallback"},
        {"s", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "fallback"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store.GetInt(row.key, -1), row.asInt);
        EXPECT_EQ(store.GetFloat(row.key, -1.0f), row.asFloat);
        EXPECT_EQ(store.GetString(row.key, "fallback"), row.asString);
        EXPECT_EQ(store.HasKey(row.key), std::string(row.key) != "missing");
    }
    // Setting another type replaces the value and its type.
    store.SetString("i", "seven");
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetString("i"), "seven");
}

TEST(PrefsStoreTest, OnlyRealChangesMakeTheStoreDirty) {
    PrefsStore store;
    EXPECT_FALSE(store.dirty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.dirty());
    store.SetInt("a", 1);
    store.DeleteKey("nothing");
    EXPECT_FALSE(store.dirty());
    store.SetFloat("a", 1.0f);  // same number, other type: a change
    EXPECT_TRUE(store.dirty());
    // Saving clears the flag, so the dirty state below can only come from DeleteAll.
    store.Save();
    store.DeleteAll();
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.values().empty());
}

}  // namespace
