// Fixed ids of object types that the record layer must recognise without the metamodel.
#pragma once

#include <cstdint>

constexpr int16_t kTypeIdQualifier = 6;
constexpr int16_t kTypeIdAttribute = 7;
constexpr int16_t kTypeIdTriple = 200;
constexpr int16_t kTypeIdComment = 201;
