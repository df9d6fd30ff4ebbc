#pragma once

#include <cstdint>

// Operation ids the generators and the editor dispatch on that the statement table ryios.tab
// holds no line of (its lines are named in tables/ryopids.h): the second forms of Get and Put,
// which the editor folds into the first when it offers candidates, and the region images.
constexpr int32_t kOpGetSecondForm = 1204;
constexpr int32_t kOpPutSecondForm = 1205;
constexpr int32_t kOpGetThirdForm = 1206;
constexpr int32_t kOpPutThirdForm = 1207;
constexpr int32_t kOpAfterImage = 2509;
constexpr int32_t kOpBeforeImage = 2510;
