/*
 * Pins down how ReadRecord turns JSON text into a plain struct through the names and member
 * pointers that Describe registers. A successful read replaces the whole record, with defaults for
 * absent members, while a failed read leaves it as it was. To tell these apart, tests start from
 * Filled, a record of non-default values, and compare the outcome with Same. The last test repeats
 * number reading while a CommaLocale object is alive.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "locale_support.h"

namespace {

struct Tuning {
    int seats = 4;  // a default initialiser: kept when the member is missing
    int lanes;      // none: zero when missing
    double speed;
    float scale;
    bool locked;
    std::string name;
    std::vector<int> slots;
    std::vector<double> weights;
    std::vector<std::string> colours;

    // The string is both the JSON key and the name the errors quote. A new member needs a line
    // here and a term in Same, or the tests would neither fill nor compare it.
    static void Describe(engine::RecordSchema<Tuning>& s) {
        s.Field("seats", &Tuning::seats);
        s.Field("lanes", &Tuning::lanes);
        s.Field("speed", &Tuning::speed);
        s.Field("scale", &Tuning::scale);
        s.Field("locked", &Tuning::locked);
        s.Field("name", &Tuning::name);
        s.Field("slots", &Tuning::slots);
        s.Field("weights", &Tuning::weights);
        s.Field("colours", &Tuning::colours);
    }
};

// Each value differs from Tuning{}, such as seats 99 against 4 and lanes 98 against 0, so a
// leftover cannot pass for a default.
Tuning Filled() {
    Tuning t;
    t.seats = 99;
    t.lanes = 98;
    t.speed = 9.5;
    t.scale = 0.25f;
    t.locked = true;
    t.name = "previous";
    t.slots = {9, 9};
    t.weights = {9.0};
    t.colours = {"old"};
    return t;
}

bool Same(const Tuning& a, const Tuning& b) {
    return a.seats == b.seats && a.lanes == b.lanes && a.speed == b.speed && a.scale == b.scale &&
           a.locked == b.locked && a.name == b.name && a.slots == b.slots && a.weights == b.weights &&
           a.colours == b.colours;
}

}  // namespace

TEST(JsonRecord, FillsEveryFieldType) {
    Tuning t = Filled();
    std::string error;
    // 3.0 is accepted for an int because it has no fraction. Members that Describe does not name
    // are skipped whatever they hold, so null is fine under "also" but an error under "seats".
    ASSERT_TRUE(engine::ReadRecord(R"({
        "seats": 6, "lanes": -2147483648, "speed": 2.75, "scale": 1.5e-1, "locked": false,
        "name": "Жовтий \"bus\" 🚌", "slots": [1, 2, 3.0, 2147483647], "weights": [0.5, 2, -1e-3],
        "colours": ["red", ""], "unknown": {"nested": [null]}, "also": null
    })", t, &error)) << error;
    EXPECT_EQ(t.seats, 6);
    EXPECT_EQ(t.lanes, INT_MIN);
    EXPECT_DOUBLE_EQ(t.speed, 2.75);
    EXPECT_FLOAT_EQ(t.scale, 0.15f);
    EXPECT_FALSE(t.locked);
    EXPECT_EQ(t.name, "Жовтий \"bus\" 🚌");
    EXPECT_EQ(t.slots, (std::vector<int>{1, 2, 3, INT_MAX}));
    EXPECT_EQ(t.weights, (std::vector<double>{0.5, 2.0, -0.001}));
    EXPECT_EQ(t.colours, (std::vector<std::string>{"red", ""}));
}

TEST(JsonRecord, MissingMembersTakeTheValueInitialisedRecord) {
    Tuning t = Filled();
    ASSERT_TRUE(engine::ReadRecord(R"({"speed": 1})", t));
    // The braces matter: without them lanes, speed, scale and locked would be indeterminate and
    // the comparison meaningless.
    Tuning expected{};
    expected.speed = 1;
    EXPECT_TRUE(Same(t, expected));
    EXPECT_EQ(t.seats, 4);  // its own default, not the previous 99
    EXPECT_EQ(t.lanes, 0);
    EXPECT_TRUE(t.name.empty());
    EXPECT_TRUE(t.slots.empty());

    ASSERT_TRUE(engine::ReadRecord("{}", t));
    EXPECT_TRUE(Same(t, Tuning{}));
}

TEST(JsonRecord, BadDocumentsFailWithoutTouchingTheRecord) {
    struct Case {
        const char* text;
        const char* mentions;  // what the error must name
    };
    // Wrong types are not converted and fractions are not cut: 2.9 fails instead of becoming 2.
    // 2147483648 is one above INT_MAX. 1e39 is a valid double but above the largest float, about
    // 3.4e38, so the field refuses it, whereas 1e400 overflows even a double. List items count
    // from zero, so [1, 2.5] fails at item 1.
    const Case cases[] = {
        {"", "not valid JSON"},
        {"{\"seats\": 3", "not valid JSON"},
        {"{\"seats\": 3,}", "not valid JSON"},
        {"{\"name\": \"\xff\"}", "not valid JSON"},
        {"[1, 2]", "JSON object"},
        {"\"seats\"", "JSON object"},
        {"null", "JSON object"},
        {R"({"seats": "3"})", "\"seats\""},
        {R"({"seats": null})", "\"seats\""},
        {R"({"seats": 2.9})", "\"seats\""},
        {R"({"seats": true})", "\"seats\""},
        {R"({"lanes": 2147483648})", "\"lanes\""},
        {R"({"lanes": -2147483649})", "\"lanes\""},
        {R"({"lanes": 18446744073709551615})", "\"lanes\""},
        {R"({"lanes": 1e10})", "\"lanes\""},
        {R"({"speed": "fast"})", "\"speed\""},
        {R"({"speed": null})", "\"speed\""},
        {R"({"speed": 1e400})", "not valid JSON"},  // the parser itself refuses it
        {R"({"scale": 1e39})", "\"scale\""},
        {R"({"locked": 1})", "\"locked\""},
        {R"({"locked": "true"})", "\"locked\""},
        {R"({"name": null})", "\"name\""},
        {R"({"name": 5})", "\"name\""},
        {R"({"slots": 5})", "\"slots\""},
        {R"({"slots": {"0": 1}})", "\"slots\""},
        {R"({"slots": [1, 2.5]})", "\"slots\" item 1"},
        {R"({"slots": [1, null]})", "\"slots\" item 1"},
        {R"({"weights": [1, "2"]})", "\"weights\" item 1"},
        {R"({"colours": "red"})", "\"colours\""},
        {R"({"colours": ["red", 3]})", "\"colours\" item 1"},
        // A good member before the bad one must not leak into the record.
        {R"({"name": "new", "seats": 1, "slots": [1], "colours": [null]})", "\"colours\" item 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tuning t = Filled();
        std::string error;
        EXPECT_FALSE(engine::ReadRecord(c.text, t, &error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_TRUE(Same(t, Filled()));
        EXPECT_FALSE(engine::ReadRecord(c.text, t));  // no error pointer: still fails, no crash
    }
}

TEST(JsonRecord, NumbersIgnoreTheLocale) {
    Tuning t;
    std::string error;
    bool ok = false, rejected = false;
    {
        // Results go to outer variables and are checked after this block, once comma has been
        // destroyed.
        enginetest::CommaLocale comma;
        ok = engine::ReadRecord(R"({"speed": 2.5, "scale": 0.125, "weights": [1.75, 1e-2]})", t, &error);
        std::string bad;
        Tuning u;
        rejected = !engine::ReadRecord(R"({"speed": "2,5"})", u, &bad);
    }
    ASSERT_TRUE(ok) << error;
    EXPECT_DOUBLE_EQ(t.speed, 2.5);
    EXPECT_FLOAT_EQ(t.scale, 0.125f);
    EXPECT_EQ(t.weights, (std::vector<double>{1.75, 0.01}));
    EXPECT_TRUE(rejected);
}
