#pragma once
// WavWriter writes one mono 16-bit PCM WAV file from floating-point samples in -1..1 (values
// outside are clipped). The sound generator uses it for every clip it makes.

#include <string>
#include <vector>

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sample_rate);
