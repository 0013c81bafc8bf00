// The times of a scan's samples. A scan walks by adding its step to t over and over, each sum
// rounded to a double, so the k-th time is generally not start + k * step: the rounding of every
// addition accumulates. These routines reach the k-th time bit for bit without doing all k
// additions, so that a search may look at any sample of a scan directly.
#pragma once

namespace daylit {

// How many consecutive additions of `step`, starting at t, each add exactly `increment`. Zero
// when the next addition already leaves t's binade (power-of-two interval), is a rounding tie, or
// t lies too close to zero; otherwise increment is the rounded step of that binade.
int UniformSteps(double t, double step, double& increment);

// The double that `count` repeated additions of `step` to `start` reach (count >= 0).
double AdvanceBySteps(double start, double step, int count);

// The sample times of one scan: origin, then origin advanced by 1, 2, ... steps.
class TSampleGrid {
  public:
    TSampleGrid() = default;
    TSampleGrid(double origin, double step);

    double Origin() const { return origin_; }
    double Step() const { return step_; }
    // The time of sample k (k >= 0; sample 0 is the origin).
    double TimeAt(int k) const {
        if (k == 0) {
            return origin_;
        }
        return k <= uniformEnd_ ? origin_ + k * increment_ : TimeBeyondUniformRun(k);
    }
    // The first sample k >= 1 at or beyond `limit` in the grid's direction, searched from
    // `guess`: the scans' own stop rule, applied to the exact sample times.
    int FirstIndexReaching(double limit, int guess) const;

  private:
    double TimeBeyondUniformRun(int k) const;

    double origin_ = 0.0;
    double step_ = 0.0;
    // Samples 0..uniformEnd_ are origin_ + k * increment_ exactly.
    int uniformEnd_ = 0;
    double increment_ = 0.0;
};

} // namespace daylit
