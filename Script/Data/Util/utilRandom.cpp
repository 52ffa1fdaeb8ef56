/*
 * Draws pseudo-random numbers from two state words, m_w and m_z, and shapes them into common
 * distributions. GetUint advances the state, GetUniform scales its result, and the other draws
 * build on GetUniform directly or through GetNormal and GetGamma. The same seed and order of calls
 * repeat the same values, so adding or moving a draw changes those after it.
 */
#include "Script/Data/Util/utilRandom.h"

#include <chrono>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Script/Data/Util/rtDataFormat.h"

namespace tamrelData {

namespace {
[[noreturn]] void Fail(std::string_view format, std::initializer_list<double> values) {
    std::vector<std::string> args;
    for (double v : values) args.push_back(rtDataNumberText(v));
    throw std::invalid_argument(rtDataFormat(format, args));
}
}  // namespace

void utilRandom::SetSeed(uint32_t u, uint32_t v) {
    // A zero keeps the old word, because a word at zero would stay zero through every step of
    // GetUint.
    if (u != 0) m_w = u;
    if (v != 0) m_z = v;
}

void utilRandom::SetSeedFromSystemTime() {
    // 100 ns intervals between 1601-01-01 and 1970-01-01.
    constexpr int64_t kFileTimeEpochOffset = 116444736000000000LL;
    auto sinceUnix =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    uint64_t x = static_cast<uint64_t>(sinceUnix.count() / 100 + kFileTimeEpochOffset);
    // Bits 16 to 47 of the tick count seed m_w and bits 0 to 31 seed m_z.
    SetSeed(static_cast<uint32_t>(x >> 16), static_cast<uint32_t>(x));
}

uint32_t utilRandom::GetUint() {
    // Multiply-with-carry: the low 16 bits are multiplied and the high 16 bits are the carry added
    // in. The largest sum still fits 32 bits.
    m_z = 36969u * (m_z & 0xFFFFu) + (m_z >> 16);
    m_w = 18000u * (m_w & 0xFFFFu) + (m_w >> 16);
    return (m_z << 16) + m_w;
}

// The added 1 keeps the result above 0 and the factor keeps it just below 1, so the logarithms
// taken of it stay finite.
double utilRandom::GetUniform() { return (static_cast<double>(GetUint()) + 1.0) * 2.328306435454494e-10; }

int32_t utilRandom::Next(int32_t min, int32_t max) {
    if (min >= max) return 0;
    return static_cast<int32_t>(GetUniform() * max);
}

double utilRandom::GetNormal() {
    double u1 = GetUniform();
    double u2 = GetUniform();
    // Box-Muller transform: two uniforms give one normal, so each call advances the state twice.
    return std::sqrt(-2.0 * std::log(u1)) * std::sin(2.0 * std::numbers::pi * u2);
}

double utilRandom::GetNormal(double mean, double standardDeviation) {
    if (standardDeviation <= 0.0) Fail("Shape must be positive. Received {0}.", {standardDeviation});
    return mean + standardDeviation * GetNormal();
}

double utilRandom::GetExponential() { return -std::log(GetUniform()); }

double utilRandom::GetExponential(double mean) {
    if (mean <= 0.0) Fail("Mean must be positive. Received {0}.", {mean});
    return mean * GetExponential();
}

double utilRandom::GetGamma(double shape, double scale) {
    // Written so that NaN is refused too: it would otherwise boost itself forever.
    if (!(shape > 0.0)) Fail("Shape must be positive. Received {0}.", {shape});
    if (shape >= 1.0) {
        double d = shape - 1.0 / 3.0;
        double c = 1.0 / std::sqrt(9.0 * d);
        for (;;) {
            double x, v;
            do {
                x = GetNormal();
                // log(v) below needs v above 0, so a normal that gives less is drawn again.
                v = 1.0 + c * x;
            } while (v <= 0.0);
            v = v * v * v;
            double u = GetUniform();
            double xsquared = x * x;
            // The first test accepts most candidates cheaply; the exact one with logarithms runs
            // only when it fails.
            if (u < 1.0 - 0.0331 * xsquared * xsquared || std::log(u) < 0.5 * xsquared + d * (1.0 - v + std::log(v)))
                return d * v * scale;
        }
    }
    // A shape below 1 is drawn one higher and scaled back: 0.5 draws with 1.5 and multiplies by w
    // squared. The recursion goes one level deep.
    double g = GetGamma(shape + 1.0, 1.0);
    double w = GetUniform();
    return scale * g * std::pow(w, 1.0 / shape);
}

// A bad value is refused by GetGamma, whose message shows it halved: -4 is reported as -2.
double utilRandom::GetChiSquare(double degreesOfFreedom) { return GetGamma(0.5 * degreesOfFreedom, 2.0); }

double utilRandom::GetInverseGamma(double shape, double scale) { return 1.0 / GetGamma(shape, 1.0 / scale); }

double utilRandom::GetWeibull(double shape, double scale) {
    if (shape <= 0.0 || scale <= 0.0)
        Fail("Shape and scale parameters must be positive. Recieved shape {0} and scale{1}.", {shape, scale});
    return scale * std::pow(-std::log(GetUniform()), 1.0 / shape);
}

double utilRandom::GetCauchy(double median, double scale) {
    if (scale <= 0.0) Fail("Scale must be positive. Received {0}.", {scale});
    double p = GetUniform();
    // p of 0.5 gives the median, and 0.75 gives the median plus scale.
    return median + scale * std::tan(std::numbers::pi * (p - 0.5));
}

double utilRandom::GetStudentT(double degreesOfFreedom) {
    if (degreesOfFreedom <= 0.0) Fail("Degrees of freedom must be positive. Received {0}.", {degreesOfFreedom});
    double y1 = GetNormal();
    // The same draw as GetChiSquare(degreesOfFreedom).
    double y2 = GetGamma(0.5 * degreesOfFreedom, 2.0);
    return y1 / std::sqrt(y2 / degreesOfFreedom);
}

double utilRandom::GetLaplace(double mean, double scale) {
    double u = GetUniform();
    // The halves mirror each other: u of 0.25 and 0.75 lie scale * log(2) below and above the
    // mean.
    return u < 0.5 ? mean + scale * std::log(2.0 * u) : mean - scale * std::log(2.0 * (1.0 - u));
}

// mu and sigma describe the logarithm of the result; GetNormal checks sigma.
double utilRandom::GetLogNormal(double mu, double sigma) { return std::exp(GetNormal(mu, sigma)); }

double utilRandom::GetBeta(double a, double b) {
    if (a <= 0.0 || b <= 0.0) Fail("Beta parameters must be positive. Received {0} and {1}.", {a, b});
    double u = GetGamma(a, 1.0);
    double v = GetGamma(b, 1.0);
    // Both draws share one scale, which cancels out; equal draws give 0.5.
    return u / (u + v);
}

}  // namespace tamrelData
