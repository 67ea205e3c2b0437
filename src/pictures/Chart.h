#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pictures/Font.h"
#include "pictures/Image.h"

namespace pictures {

// The three sizes of text a picture uses; any of them may be missing (a build
// without fonts), and then that text is left out.
struct Typefaces {
    std::unique_ptr<Font> title;
    std::unique_ptr<Font> label;
    std::unique_ptr<Font> small;

    // All three, or none with the reason in `error`.
    static Typefaces Open(std::string& error);
    bool any() const { return title != nullptr; }
};

// Draws `text` when the font is there.
void Write(Image& image, const Font* font, int x, int y, std::string_view text, Rgba color, Align align = Align::Left,
           bool vertical = false);

// One line of a chart: a value per x.
struct Series {
    std::string name;
    std::vector<double> values;
    Rgba color;
};

// A line (or bar) chart over whole-number x (1, 2, 3, ... by default) with a title,
// labelled axes, ticks and, with more than one series, a legend.
struct ChartDef {
    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<Series> series;
    int firstX = 1;
    // Counts: bars side by side per x, and only whole numbers on the y axis.
    bool counts = false;
    int width = 960;
    int height = 540;
};

// Tick values from 0 (or below, for negatives) past `max`, 1-2-5 steps, about
// `wanted` of them; with `whole`, steps of at least 1.
std::vector<double> NiceTicks(double min, double max, int wanted, bool whole = false);

Image DrawChart(const ChartDef& chart, const Typefaces& fonts);

// The series colours in order, told apart in print and by colour-blind eyes.
Rgba SeriesColor(std::size_t index);

}  // namespace pictures
