/*
 * Collects the samples of a benchmark run under string keys and prints them as an aligned text
 * table with ratios and verdicts. Rows hold only keys, which are looked up when Print runs, so
 * rows and figures may be added in either order. Alias and Sum are different: they read figures at
 * the moment of the call, so their sources must be filed first. Print has Cells turn each row into
 * strings, and Cells gets its numbers from Ratios, Median and Format, which all rest on Quantile.
 */
#include "bench/TBenchTable.h"

#include <algorithm>
#include <cstdio>

namespace {

// Keeps about three significant digits from 1 upwards: 4.567 gives "4.57", 62.71 gives "62.7" and
// 123.4 gives "123".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : (value >= 10 ? "%.1f" : "%.2f"),
                  value);
    return text;
}

std::string Padded(const std::string& text, std::size_t width) {
    // Cells hold ASCII only, so bytes and columns agree.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The value below which `share` of the samples lie, between the two nearest samples.
double Quantile(std::vector<double> samples, double share) {
    // Sorts its own copy, because the caller's samples must stay in round order for Sum and
    // Ratios. There must be at least one sample, since size() - 1 is unsigned and would wrap on an
    // empty vector.
    std::sort(samples.begin(), samples.end());
    const double at = share * static_cast<double>(samples.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    // Clamped so that share 1, or a single sample, does not read past the end. For 10, 20, 30, 40
    // and share 0.25, `at` is 0.75, so the result lies between 10 and 20, at 17.5.
    const std::size_t high = std::min(low + 1, samples.size() - 1);
    return samples[low] + (samples[high] - samples[low]) * (at - static_cast<double>(low));
}

// The median and the middle half of the samples: "62.7 [60.1-64.0]".
std::string WithSpread(const std::vector<double>& samples) {
    std::string text = Number(Quantile(samples, 0.5));
    if (samples.size() > 1) {
        text +=
            " [" + Number(Quantile(samples, 0.25)) + "-" + Number(Quantile(samples, 0.75)) + "]";
    }
    return text;
}

}  // namespace

void TBenchTable::AddRow(TRow row) {
    rows_.push_back(std::move(row));
}

void TBenchTable::SetFigure(const std::string& key, std::vector<double> samples,
                            const std::string& unit, int run) {
    // Replaces any figure already filed under this key.
    figures_[key] = TFigure{std::move(samples), unit, run};
}

void TBenchTable::Alias(const std::string& key, const std::string& existing) {
    // Copies the figure with its run number, so the alias can still be paired round by round;
    // refiling `existing` later does not change it. Throws std::out_of_range if `existing` was
    // never filed.
    figures_[key] = figures_.at(existing);
}

void TBenchTable::Sum(const std::string& key, const std::vector<std::string>& parts) {
    TFigure sum;
    for (const std::string& part : parts) {
        if (!HasFigure(part)) {
            return;
        }
        const TFigure& figure = figures_.at(part);
        if (sum.Samples.empty()) {
            // The first part also supplies the unit and the run number, which lets Ratios pair the
            // sum with other figures of that run.
            sum = figure;
            continue;
        }
        // Samples are added by index, which has meaning only if index i is the same round in each
        // part. Returning here leaves whatever was filed under `key` before.
        if (figure.Run != sum.Run || figure.Samples.size() != sum.Samples.size()) {
            return;
        }
        for (std::size_t i = 0; i < sum.Samples.size(); ++i) {
            sum.Samples[i] += figure.Samples[i];
        }
    }
    if (!sum.Samples.empty()) {
        figures_[key] = std::move(sum);
    }
}

bool TBenchTable::HasFigure(const std::string& key) const {
    const auto found = figures_.find(key);
    // A figure filed without samples counts as missing, which keeps Quantile from being given an
    // empty vector.
    return found != figures_.end() && !found->second.Samples.empty();
}

double TBenchTable::Median(const std::string& key) const {
    return Quantile(figures_.at(key).Samples, 0.5);
}

void TBenchTable::AddNote(const std::string& note) {
    notes_.push_back(note);
}

std::string TBenchTable::Format(const std::string& key) const {
    if (!HasFigure(key)) {
        return "not measured";
    }
    const TFigure& figure = figures_.at(key);
    return WithSpread(figure.Samples) + " " + figure.Unit;
}

std::vector<double> TBenchTable::Ratios(const TFigure& figure, const TFigure& baseline) const {
    // Run 0, the default of SetFigure, marks a figure outside any interleaved run, so two such
    // figures are not paired even when their sample counts agree.
    if (figure.Run != 0 && figure.Run == baseline.Run &&
        figure.Samples.size() == baseline.Samples.size()) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < figure.Samples.size(); ++i) {
            // With figures 10, 30 against 5, 10 the ratios are 2 and 3, median 2.5, whereas
            // dividing the medians would give 20 / 7.5, about 2.67.
            ratios.push_back(figure.Samples[i] / baseline.Samples[i]);
        }
        return ratios;
    }
    // A single value, so WithSpread prints this ratio without a bracketed range.
    return {Quantile(figure.Samples, 0.5) / Quantile(baseline.Samples, 0.5)};
}

std::vector<std::string> TBenchTable::Cells(const TRow& row) const {
    std::string ratio = "-";
    std::string goal = "-";
    std::string met = "-";
    if (row.Goal != TGoal::None) {
        goal = (row.Goal == TGoal::AtMost ? "<= " : ">= ") + Number(row.Limit);
    }
    const bool hasFigure = HasFigure(row.Figure);
    const bool hasBaseline = !row.Baseline.empty() && HasFigure(row.Baseline);
    double measured = 0;
    bool judged = false;
    if (hasFigure && hasBaseline) {
        const std::vector<double> ratios =
            Ratios(figures_.at(row.Figure), figures_.at(row.Baseline));
        ratio = WithSpread(ratios);
        measured = Quantile(ratios, 0.5);
        // A row that names a baseline with no samples stays unjudged: its goal is still printed,
        // but "met" remains "-".
        judged = true;
    } else if (hasFigure && row.Baseline.empty()) {
        measured = Median(row.Figure);
        judged = true;
    }
    if (!hasFigure) {
        met = "not measured";
    } else if (judged && row.Goal != TGoal::None) {
        // Compares the unrounded value, so a ratio of 1.004 against a limit of 1 prints as "1.00"
        // and still fails an AtMost goal.
        const bool ok = row.Goal == TGoal::AtMost ? measured <= row.Limit : measured >= row.Limit;
        met = ok ? "yes" : "NO";
    }
    // The order must match the header in Print.
    return {row.Part,
            row.What,
            Format(row.Figure),
            row.BaselineWhat,
            row.Baseline.empty() ? "-" : Format(row.Baseline),
            ratio,
            goal,
            met};
}

void TBenchTable::Print(std::ostream& out) const {
    const std::vector<std::string> header = {"part",     "measured", "figure", "against",
                                             "baseline", "ratio",    "goal",   "met"};
    std::vector<std::vector<std::string>> cells{header};
    for (const TRow& row : rows_) {
        cells.push_back(Cells(row));
    }
    // Widths need the text of every row, so all cells are built before the first line is written.
    std::vector<std::size_t> widths(header.size(), 0);
    for (const auto& line : cells) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            widths[i] = std::max(widths[i], line[i].size());
        }
    }
    for (std::size_t n = 0; n < cells.size(); ++n) {
        std::string line = "|";
        for (std::size_t i = 0; i < cells[n].size(); ++i) {
            line += " " + Padded(cells[n][i], widths[i]) + " |";
        }
        out << line << "\n";
        if (n == 0) {
            std::string rule = "|";
            for (const std::size_t w : widths) {
                // The extra 2 covers the space on each side of a padded cell.
                rule += std::string(w + 2, '-') + "|";
            }
            out << rule << "\n";
        }
    }
    for (const std::string& note : notes_) {
        out << "\n" << note;
    }
    out << "\n";
}
