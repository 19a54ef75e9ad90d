/*
 * Checks how an item's kind is read from a JSON object and written back into it. ReadItemKind ends
 * in one of three states: a defined kind, none at all, or a broken one with a fault text.
 * WithItemKind and WithoutItemKind replace or remove the fields of the kind and leave the other
 * fields alone. The JSON is UTF-8 while the kinds hold CP866 texts, so expected Russian texts pass
 * through Cp.
 */
#include "data/side/item_kind.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/cp866.h"

namespace side {
namespace {

std::string Cp(const char* utf8) { return cp866::FromUtf8(utf8); }
TDecimal D(const char* text) { return ParseDecimal(text).value(); }

// The cases also fix what a left-out field means. A variant without "right" is wrong, a tolerance
// is 0, and typed answers ignore case and blanks but keep "ё" apart from "е". Missing scoring
// means all or nothing for several right variants, but partial for matching. Numbers are taken
// with a comma or a point.
TEST(ItemKind, ReadsEachKindAsDocumented) {
  const struct {
    const char* json;
    TItemKind kind;
  } cases[] = {
      {R"({"kind":"several","variants":[{"text":"Два","right":true},{"text":"три"},{"text":"4","right":true}],
          "scoring":"partial"})",
       TSeveralRight{{{Cp("Два"), true}, {Cp("три"), false}, {"4", true}}, TScoring::kPartial}},
      {R"({"kind":"several","variants":[{"text":"a","right":true},{"text":"b"}]})",
       TSeveralRight{{{"a", true}, {"b", false}}, TScoring::kAllOrNothing}},
      {R"({"kind":"answers","answers":["Москва","г. Москва"],"ignore_case":false,"yo_as_e":true})",
       TTypedAnswers{{Cp("Москва"), Cp("г. Москва")}, false, true, true}},
      {R"({"kind":"answers","answers":["x"]})", TTypedAnswers{{"x"}, true, true, false}},
      {R"({"kind":"number","value":"3,14","tolerance":"0.01"})", TNumberAnswer{D("3.14"), D("0.01"), std::nullopt}},
      {R"({"kind":"number","value":"-2"})", TNumberAnswer{D("-2"), D("0"), std::nullopt}},
      {R"({"kind":"number","from":"1","to":"5.5"})", TNumberAnswer{D("1"), D("0"), D("5.5")}},
      {R"({"kind":"ordering","variants":["раз","два","три"],"scoring":"partial"})",
       TOrdering{{Cp("раз"), Cp("два"), Cp("три")}, TScoring::kPartial}},
      {R"({"kind":"matching","pairs":[{"left":"a","right":"1"},{"left":"b","right":"2"}]})",
       TMatching{{{"a", "1"}, {"b", "2"}}, TScoring::kPartial}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const TKindRead read = ReadItemKind(c.json);
    // The fault is a CP866 text and is converted so that the test output can be read.
    ASSERT_EQ(read.State, TKindState::kDefined) << cp866::ToUtf8(read.Fault);
    EXPECT_EQ(read.Kind, c.kind);
    // Written and read again, the same kind.
    const TKindRead again = ReadItemKind(WithItemKind("{}", c.kind));
    ASSERT_EQ(again.State, TKindState::kDefined);
    EXPECT_EQ(again.Kind, c.kind);
  }
}

// An unknown kind name, a kind that is no string, and even text that is not JSON count as "no
// kind" and not as broken, so no fault is expected for them.
TEST(ItemKind, AnObjectWithoutAKnownKindDefinesNone) {
  for (const char* json :
       {"{}", R"({"picture":"a.png"})", R"({"kind":"essay","text":"x"})", R"({"kind":7})", "[]", "not json", ""})
    EXPECT_EQ(ReadItemKind(json).State, TKindState::kNone) << json;
}

// Once the kind name is known, one bad field spoils the whole item; nothing is repaired or
// skipped. Besides wrong types and missing fields, the cases cover a text with no CP866 form, a
// tolerance below zero, a range that runs backwards and a tab inside a text.
TEST(ItemKind, AKnownKindWithFaultyFieldsIsBrokenAndSaysWhy) {
  for (const char* json : {
           R"({"kind":"several","variants":[{"text":"a"},{"text":"b"}]})",  // no right one
           R"({"kind":"several","variants":[{"text":"a","right":true}]})",  // one variant
           R"({"kind":"several","variants":[{"text":"a","right":1},{"text":"b"}]})",
           R"({"kind":"several","variants":[{"text":"","right":true},{"text":"b"}]})",
           R"({"kind":"several","variants":"a"})",
           R"({"kind":"several","variants":[{"text":"a","right":true},{"text":"b"}],"scoring":"most"})",
           R"({"kind":"answers","answers":[]})",
           R"({"kind":"answers","answers":["a",5]})",
           R"({"kind":"answers","answers":["a"],"ignore_case":"yes"})",
           R"({"kind":"answers","answers":["日本"]})",
           R"({"kind":"number","value":"three"})",
           R"({"kind":"number","value":"3","tolerance":"-1"})",
           R"({"kind":"number","from":"5","to":"1"})",
           R"({"kind":"number","from":"1"})",
           R"({"kind":"number"})",
           R"({"kind":"ordering","variants":["only"]})",
           R"({"kind":"ordering","variants":["a","b\tc"]})",
           R"({"kind":"matching","pairs":[{"left":"a","right":"1"},{"left":"b"}]})",
           R"({"kind":"matching","pairs":[["a","1"],["b","2"]]})",
       }) {
    const TKindRead read = ReadItemKind(json);
    EXPECT_EQ(read.State, TKindState::kBroken) << json;
    EXPECT_FALSE(read.Fault.empty()) << json;
  }
}

TEST(ItemKind, ARewriteKeepsUnknownFieldsAndDropsTheOldKindsFields) {
  // "picture" and "later" belong to no kind and must survive; "from" and "to" belong to the number
  // kind and must go when an ordering replaces it.
  const std::string before = R"({"picture":"a.png","kind":"number","from":"1","to":"5","later":{"x":[1,2]}})";
  const std::string after = WithItemKind(before, TOrdering{{"a", "b"}, TScoring::kPartial});
  // ordered_json keeps the fields as they stand in the text. The plain json type sorts its keys
  // and would put "kind" first, hiding the order checked below.
  const auto json = nlohmann::ordered_json::parse(after);
  EXPECT_EQ(json["picture"], "a.png");
  EXPECT_EQ(json["later"], nlohmann::ordered_json::parse(R"({"x":[1,2]})"));
  EXPECT_FALSE(json.contains("from"));
  EXPECT_FALSE(json.contains("to"));
  EXPECT_EQ(json["kind"], "ordering");
  EXPECT_EQ(json.begin().key(), "picture");  // the order of the fields kept
  // The whole object is compared, so a leftover "variants" or "scoring" of the ordering would fail
  // here.
  const auto without = nlohmann::ordered_json::parse(WithoutItemKind(after));
  EXPECT_EQ(without, nlohmann::ordered_json::parse(R"({"picture":"a.png","later":{"x":[1,2]}})"));
}

TEST(ItemKind, TextsAreWrittenInUtf8) {
  const std::string json = WithItemKind("{}", TTypedAnswers{{Cp("ёж")}, true, true, true});
  EXPECT_NE(json.find("ёж"), std::string::npos);
}

}  // namespace
}  // namespace side
