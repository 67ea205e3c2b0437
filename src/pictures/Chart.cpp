/*
 * Draws a line or bar chart into a new image. DrawChart finds the range of the data, lets
 * NiceTicks turn it into the limits of the y axis, and maps values to pixels through px and py,
 * which the grid, the axes and the series share. Later drawing covers earlier drawing, so the grid
 * comes first and the legend last. Text goes through Write, so a chart without fonts still gets
 * its shapes.
 */
#include "pictures/Chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

namespace pictures {

namespace {

constexpr Rgba kPaper{255, 255, 255, 255};
constexpr Rgba kInk{30, 30, 36, 255};
constexpr Rgba kGrid{225, 227, 232, 255};
constexpr Rgba kAxis{90, 92, 100, 255};

// 15000 becomes "15k", 250 stays "250" and 2.5 keeps its one decimal.
std::string TickText(double value) {
    if (std::abs(value) >= 10000.0) return fmt::format("{:.0f}k", value / 1000.0);
    if (value == std::floor(value)) return fmt::format("{:.0f}", value);
    return fmt::format("{:.1f}", value);
}

}  // namespace

Typefaces Typefaces::Open(std::string& error) {
    Typefaces fonts;
    fonts.title = Font::Open(22, error, true);
    if (fonts.title == nullptr) return {};
    fonts.label = Font::Open(16, error);
    fonts.small = Font::Open(13, error);
    // Returning an empty set also releases the fonts already opened, which lets any() judge all
    // three by the title alone.
    if (fonts.label == nullptr || fonts.small == nullptr) return {};
    return fonts;
}

void Write(Image& image, const Font* font, int x, int y, std::string_view text, Rgba color, Align align, bool vertical) {
    if (font != nullptr) font->Draw(image, x, y, text, color, align, vertical);
}

Rgba SeriesColor(std::size_t index) {
    static constexpr std::array<Rgba, 4> kColors{{{0, 114, 178, 255}, {213, 94, 0, 255}, {0, 158, 115, 255}, {204, 121, 167, 255}}};
    // Colours repeat after the fourth: index 4 gets the colour of index 0.
    return kColors[index % kColors.size()];
}

std::vector<double> NiceTicks(double min, double max, int wanted, bool whole) {
    min = std::min(min, 0.0);
    // An empty range, as when all values are 0, would put log10(0) into the step below; it is
    // widened to 1 instead.
    if (!(max > min)) max = min + 1.0;
    const double rough = (max - min) / std::max(wanted, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    // Takes the first step of the 1-2-5 series that is not below the rough one. For 0 to 37 with 6
    // wanted, rough is about 6.2 and magnitude 1, so 1, 2 and 5 fail and the step is 10, giving
    // ticks 0 to 40.
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= rough) break;
    }
    if (whole) step = std::max(step, 1.0);
    std::vector<double> ticks;
    // Starts at the multiple of step at or below min. The limit falls just short of a full step so
    // that rounding in the repeated additions does not add a tick when max already lies on one.
    for (double v = std::floor(min / step) * step; v < max + step * 0.999; v += step) ticks.push_back(v);
    return ticks;
}

Image DrawChart(const ChartDef& chart, const Typefaces& fonts) {
    Image image(chart.width, chart.height, kPaper);
    const int left = 84, right = 24, top = 56, bottom = 64;
    const int plotW = chart.width - left - right, plotH = chart.height - top - bottom;

    std::size_t count = 0;
    // Both start at 0, so the range includes the zero line that the bars and the x axis are drawn
    // from.
    double lo = 0.0, hi = 0.0;
    for (const Series& s : chart.series) {
        count = std::max(count, s.values.size());
        for (double v : s.values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    const std::vector<double> yTicks = NiceTicks(lo, hi, 6, chart.counts);
    const double yMin = yTicks.front(), yMax = yTicks.back();
    // At least two x positions are assumed, even for an empty chart or a single value.
    const int lastX = chart.firstX + static_cast<int>(std::max<std::size_t>(count, 2)) - 1;
    // Bars need half a slot of room at either end; lines run edge to edge.
    const float slot = static_cast<float>(plotW) / static_cast<float>(chart.counts ? lastX - chart.firstX + 1 : std::max(1, lastX - chart.firstX));
    // At the default width plotW is 852. Twelve bars get slots of 71, the first centred at 84 +
    // 35.5; twelve line points are 852 / 11 apart, the first exactly on the left edge.
    const auto px = [&](double x) {
        return left + static_cast<float>(x - chart.firstX) * slot + (chart.counts ? 0.5f * slot : 0.0f);
    };
    // Pixel rows grow downward, so the value is subtracted from the bottom edge: at the default
    // height yMin lands on row 476 and yMax on row 56.
    const auto py = [&](double y) {
        return top + plotH - static_cast<float>((y - yMin) / (yMax - yMin)) * static_cast<float>(plotH);
    };

    // Grid and y ticks.
    for (double t : yTicks) {
        const int y = static_cast<int>(std::lround(py(t)));
        image.FillRect(left, y, plotW, 1, kGrid);
        const Font* small = fonts.small.get();
        Write(image, small, left - 8, y - (small != nullptr ? small->LineHeight() / 2 : 0), TickText(t), kInk, Align::Right);
    }
    // x ticks: whole levels, about ten of them.
    const std::vector<double> xTicks = NiceTicks(0.0, lastX, 10);
    for (double t : xTicks) {
        // NiceTicks starts at 0 and may run past lastX or use fractional steps, so ticks outside
        // the data or between whole numbers are dropped.
        if (t < chart.firstX || t > lastX || t != std::floor(t)) continue;
        const int x = static_cast<int>(std::lround(px(t)));
        image.FillRect(x, top + plotH, 1, 6, kAxis);
        Write(image, fonts.small.get(), x, top + plotH + 8, TickText(t), kInk, Align::Center);
    }
    image.FillRect(left, top, 1, plotH + 1, kAxis);
    // The x axis line sits at value 0, not at the bottom of the plot, so negative values appear
    // below it.
    image.FillRect(left, static_cast<int>(std::lround(py(0.0))), plotW, 1, kAxis);

    const std::size_t seriesCount = chart.series.size();
    for (std::size_t k = 0; k < seriesCount; ++k) {
        const Series& s = chart.series[k];
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            const float x = px(chart.firstX + static_cast<double>(i)), y = py(s.values[i]);
            if (chart.counts) {
                // The series' bars side by side within the slot, a gap between slots.
                const float width = std::max(1.0f, 0.8f * slot / static_cast<float>(seriesCount));
                // The group is centred on x. With a slot of 71 and two series, each bar is 28.4
                // wide and the first starts 28.4 left of the centre.
                const float x0 = x - 0.4f * slot + width * static_cast<float>(k);
                const float base = py(0.0);
                // The rectangle starts at the higher of value and zero line, so a negative bar
                // hangs down from zero with a positive height.
                image.FillRect(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(std::min(y, base))),
                               std::max(1, static_cast<int>(std::lround(width))),
                               static_cast<int>(std::lround(std::abs(base - y))), s.color);
                continue;
            }
            if (i > 0) image.Line(px(chart.firstX + static_cast<double>(i - 1)), py(s.values[i - 1]), x, y, s.color, 2.0f);
            // Longer series are drawn without dots, which would crowd together.
            if (s.values.size() <= 60) image.FillCircle(x, y, 2.5f, s.color);
        }
    }

    Write(image, fonts.title.get(), chart.width / 2, 14, chart.title, kInk, Align::Center);
    Write(image, fonts.label.get(), left + plotW / 2, chart.height - 28, chart.xLabel, kInk, Align::Center);
    Write(image, fonts.label.get(), 12, top + plotH / 2, chart.yLabel, kInk, Align::Left, true);

    // The legend, top left inside the plot, when there is more than one line to tell apart.
    if (chart.series.size() > 1 && fonts.label != nullptr) {
        int width = 0;
        for (const Series& s : chart.series) width = std::max(width, fonts.label->Width(s.name));
        const int line = fonts.label->LineHeight() + 4;
        // The 48 is made up of 8 before the colour sample, 24 for the sample, 8 up to the name and
        // 8 after it.
        const int boxW = width + 48, boxH = line * static_cast<int>(chart.series.size()) + 10;
        // In the top corner the data leaves freer: the one above the lower values of its fifth of the chart.
        double leftPeak = yMin, rightPeak = yMin;
        for (const Series& s : chart.series) {
            // At least one value, so short series still count: 12 values compare the first two
            // with the last two.
            const std::size_t fifth = std::max<std::size_t>(1, s.values.size() / 5);
            for (std::size_t i = 0; i < s.values.size(); ++i) {
                if (i < fifth) leftPeak = std::max(leftPeak, s.values[i]);
                // Written as a sum because size() is unsigned and a subtraction could wrap around.
                if (i + fifth >= s.values.size()) rightPeak = std::max(rightPeak, s.values[i]);
            }
        }
        // A tie goes to the left corner.
        const int boxX = leftPeak <= rightPeak ? left + 12 : left + plotW - boxW - 12;
        image.FillRect(boxX, top + 8, boxW, boxH, kPaper.WithAlpha(230));
        image.StrokeRect(boxX, top + 8, boxW, boxH, kGrid);
        for (std::size_t i = 0; i < chart.series.size(); ++i) {
            const int y = top + 13 + line * static_cast<int>(i);
            image.Line(static_cast<float>(boxX + 8), y + line / 2.0f, static_cast<float>(boxX + 32), y + line / 2.0f,
                       chart.series[i].color, 3.0f);
            Write(image, fonts.label.get(), boxX + 40, y, chart.series[i].name, kInk);
        }
    }
    return image;
}

}  // namespace pictures
