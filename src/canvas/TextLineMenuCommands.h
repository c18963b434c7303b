/*
 * Pairs each underline and strikethrough menu row with its tag, action and style value. Both
 * tables run in one order, kinds, then patterns, then the by-word row, with consecutive tags, so a
 * row's offset from its table's first tag means the same in either. Moving or inserting a row
 * shifts the separator offsets too.
 */
#pragma once

#include <cstdint>

// The Text menu's underline and strikethrough styles as one table each, so that the menu, the actions it
// sends and the popups copied from it read the same rows.

enum class TextLineField { kind, pattern, byWord };

struct TextLineMenuCommand {
    std::int64_t tag;
    const char* title;
    const char* action;
    TextLineField field;
    // Read together with field. Kinds stay below 0x100 and patterns are multiples of it, so one of
    // each fits into a single integer without overlap.
    std::int32_t value;
};

// A separator follows the double kind and the dash-dot-dot pattern.
inline constexpr std::int64_t kLastTextLineKindTagOffset = 3;
// Counted from a table's first tag: 403027 + 8 is 403035, the Dash Dot Dot row, just as 423027 + 3
// is 423030, the Double one.
inline constexpr std::int64_t kLastTextLinePatternTagOffset = 8;

inline constexpr TextLineMenuCommand kUnderlineMenuCommands[] = {
    {403027, "None", "styleNoneUnderline:", TextLineField::kind, 0},
    {403028, "Single", "styleSingleUnderline:", TextLineField::kind, 1},
    {403029, "Thick", "styleThickUnderline:", TextLineField::kind, 2},
    {403030, "Double", "styleDoubleUnderline:", TextLineField::kind, 9},
    {403031, "Solid", "styleSolidUnderline:", TextLineField::pattern, 0x000},
    {403032, "Dot", "styleDotUnderline:", TextLineField::pattern, 0x100},
    {403033, "Dash", "styleDashUnderline:", TextLineField::pattern, 0x200},
    {403034, "Dash Dot", "styleDashDotUnderline:", TextLineField::pattern, 0x300},
    {403035, "Dash Dot Dot", "styleDashDotDotUnderline:", TextLineField::pattern, 0x400},
    {403036, "By Word", "styleByWordUnderline:", TextLineField::byWord, 0},
};
inline constexpr TextLineMenuCommand kStrikeMenuCommands[] = {
    {423027, "None", "styleNoneStrike:", TextLineField::kind, 0},
    {423028, "Single", "styleSingleStrike:", TextLineField::kind, 1},
    {423029, "Thick", "styleThickStrike:", TextLineField::kind, 2},
    {423030, "Double", "styleDoubleStrike:", TextLineField::kind, 9},
    {423031, "Solid", "styleSolidStrike:", TextLineField::pattern, 0x000},
    {423032, "Dot", "styleDotStrike:", TextLineField::pattern, 0x100},
    {423033, "Dash", "styleDashStrike:", TextLineField::pattern, 0x200},
    {423034, "Dash Dot", "styleDashDotStrike:", TextLineField::pattern, 0x300},
    {423035, "Dash Dot Dot", "styleDashDotDotStrike:", TextLineField::pattern, 0x400},
    {423036, "By Word", "styleByWordStrike:", TextLineField::byWord, 0},
};
