// The constants of the records that blocks and tokens write into a stored action diagram;
// the byte layout is described in docs/stored-diagram.md.
#pragma once

#include <cstdint>

// The block header: depth (16 bits), kind (16 bits), local surrogate (32 bits), 4 zero bytes.
constexpr int kADBlockHeaderLen = 12;
// The smallest stored generation record: its 12-byte header and an empty narrative.
constexpr int kADMinGenRecordLen = 14;
// The smallest stored token: kind, empty key record and reference.
constexpr int kADMinTokenLen = 33;
// The smallest stored binding: two tokens and the whole-variable flag.
constexpr int kADMinBindLen = 2 * kADMinTokenLen + 2;
// The empty key record of a token without a variable key: three references and a class
// (20 zero bytes), then an empty serialised text.
constexpr int kADEmptyKeyLen = 25;
// How deep qualifier chains and calls inside calls are read, and how many levels below the
// function block a diagram's text may nest; deeper input is refused rather than recursed into.
constexpr int kADMaxNesting = 256;
// The deepest level a block record's 16-bit level field holds: a block tree is written and
// read to that depth, and a tree deeper than that is not saved.
constexpr int kADMaxLevel = 32767;
