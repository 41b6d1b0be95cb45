#pragma once
#include <optional>
#include <string>
#include <string_view>

// The byte layout of a saved value: a serialised stream holding one string record, as the
// game's earlier releases wrote it, so players' existing saves keep loading. All integers are
// little-endian:
//   00                     stream header record
//   01 00 00 00            root id 1
//   FF FF FF FF            header id -1
//   01 00 00 00            major version 1
//   00 00 00 00            minor version 0
//   06                     string record
//   01 00 00 00            object id 1
//   LEN                    byte length of the text, 7 bits a byte, low group first, high bit
//                          set on every byte but the last (1 to 5 bytes)
//   TEXT                   the UTF-8 bytes
//   0B                     end of stream

// The stream holding TEXT. TEXT must be shorter than 2 GiB, and UTF-8 to be read back.
std::string EncodeRecord(std::string_view text);

// The text of a stream that EncodeRecord could have written, byte for byte: every header
// value exact, the length in its shortest form and at most INT32_MAX, nothing after the end
// marker, and a text of valid UTF-8. Anything else (empty, truncated, trailing bytes, wrong
// header, a length running past the end, a byte that is not UTF-8) is nullopt: every text the
// game saves is UTF-8, so one that is not was damaged on the way.
std::optional<std::string> DecodeRecord(std::string_view bytes);
