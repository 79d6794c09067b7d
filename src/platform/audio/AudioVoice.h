#pragma once
// AudioVoice names one playing of a clip inside an audio backend: what AudioSource keeps to stop
// the sound or ask whether it still plays. 0 is "no voice". Ids are never reused by a backend.

#include <cstdint>

using AudioVoice = uint32_t;
inline constexpr AudioVoice kNoVoice = 0;
