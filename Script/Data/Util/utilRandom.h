#pragma once
// Multiply-with-carry generator (two 16-bit lag-1 generators combined) and the
// distributions drawn from it. It places the split of the template container;
// it is not the game's shared random source.

#include <cstdint>

namespace tamrelData {

class utilRandom {
public:
    uint32_t m_w = 521288629;
    uint32_t m_z = 362436069;

    // Each seed is taken only when it is not 0.
    void SetSeed(uint32_t u, uint32_t v);
    void SetSeed(uint32_t u) { m_w = u; }
    // Seeds from the current time as a file time (100 ns since 1601-01-01 UTC).
    void SetSeedFromSystemTime();

    uint32_t GetUint();
    // In the open interval (0, 1).
    double GetUniform();
    // 0 when min >= max; otherwise 0 to max-1 (min only takes part in the comparison).
    int32_t Next(int32_t min, int32_t max);

    // Distributions; a parameter outside its range throws std::invalid_argument.
    double GetNormal();
    double GetNormal(double mean, double standardDeviation);
    double GetExponential();
    double GetExponential(double mean);
    double GetGamma(double shape, double scale);
    double GetChiSquare(double degreesOfFreedom);
    double GetInverseGamma(double shape, double scale);
    double GetWeibull(double shape, double scale);
    double GetCauchy(double median, double scale);
    double GetStudentT(double degreesOfFreedom);
    double GetLaplace(double mean, double scale);
    double GetLogNormal(double mu, double sigma);
    double GetBeta(double a, double b);
};

}  // namespace tamrelData
