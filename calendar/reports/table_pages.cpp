/*
 * Lays out text reports as lists of drawing operations per page instead of painting them directly.
 * A TablePages is built for a surface size and a text-measuring function, and callers then add
 * titles, headings, paragraphs and tables in order while y_ tracks the next free row. Each
 * addition that Fits rejects starts a new page headed by the continued title. Finish stamps "Page
 * n of N" on each page and moves the pages out, so it must be the last call.
 */
#include "reports/table_pages.h"

#include <algorithm>

namespace hs {

// A greedy word wrap. A word joins the current line while the measured line stays within width,
// and a word wider than width still gets a line to itself because an empty line always accepts it.
// Runs of spaces give empty words, which are skipped. Empty or all-blank text yields one empty
// line.
std::vector<std::string> WrapText(std::string_view text, int width, int fontHeight,
                                  const PageTextWidth& measure)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blank = text.find(' ', i);
        const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
        const std::string_view word = text.substr(i, end - i);
        i = end + 1;
        if (word.empty())
            continue;
        const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (line.empty() || measure(candidate, fontHeight) <= width) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = std::string(word);
        }
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

TablePages::TablePages(int width, int height, PageTextWidth measure, std::string continued)
    : w_(width), h_(height), measure_(std::move(measure)), continued_(std::move(continued))
{
    // Example for 1200 x 1575: m_ = 70; 1575 % 66 = 57, which is over 33, so l_ rounds up to 24;
    // f_ = 19; s_ = 28; bottom_ = 1575 - 70 - 56 = 1449.
    m_ = width / 17;
    l_ = std::max(height / 66 + (height % 66 > 33 ? 1 : 0), 1);
    f_ = std::max(l_ * 80 / 100, 1);
    s_ = f_ + f_ / 2;
    // Room for the page number below the last row.
    bottom_ = h_ - m_ - 2 * s_;
    // Layout starts on one empty page at the top margin.
    pages_.emplace_back();
    y_ = m_;
}

void TablePages::Text(int x, int y, std::string text, int font, bool bold)
{
    PieOp op;
    op.X1 = x;
    op.Y1 = y;
    op.Text = std::move(text);
    op.FontHeight = font;
    op.Bold = bold;
    pages_.back().Ops.push_back(std::move(op));
}

void TablePages::Line(int x1, int y1, int x2, int y2, int pen)
{
    PieOp op;
    op.What = PieOp::Kind::Line;
    op.X1 = x1;
    op.Y1 = y1;
    op.X2 = x2;
    op.Y2 = y2;
    op.PenWidth = pen;
    pages_.back().Ops.push_back(op);
}

// Every page after the first opens with the continued title and a blank row before content
// resumes.
void TablePages::NewPage()
{
    pages_.emplace_back();
    y_ = m_;
    Title(continued_);
    Space();
}

void TablePages::Title(const std::string& text)
{
    // A long client name wraps rather than running off the page.
    for (std::string& line : WrapText(text, Width(), l_, measure_)) {
        // Each wrapped title line is centred using its width measured at the title height l_.
        Text(w_ / 2 - measure_(line, l_) / 2, y_, line, l_, true);
        y_ += l_ + l_ / 2;
    }
}

void TablePages::CentredLine(const std::string& text)
{
    Text(w_ / 2 - measure_(text, f_) / 2, y_, text, f_, false);
    y_ += s_;
}

void TablePages::Heading(const std::string& text)
{
    // A heading asks for room for itself plus three rows so that it is not left alone at the foot
    // of a page.
    if (!Fits(l_ + l_ / 2 + 3 * s_))
        NewPage();
    Text(m_, y_, text, l_, true);
    y_ += l_ + l_ / 2;
}

void TablePages::Subheading(const std::string& text)
{
    // Only the room for four rows is checked up front. The subheading's wrapped lines are not
    // checked again one by one.
    if (!Fits(4 * s_))
        NewPage();
    for (std::string& line : WrapText(text, Width(), f_, measure_)) {
        Text(m_, y_, std::move(line), f_, true);
        y_ += s_;
    }
}

void TablePages::Paragraph(const std::string& text)
{
    // Each line is checked separately, so a long paragraph continues onto the next page.
    for (std::string& line : WrapText(text, Width(), f_, measure_)) {
        if (!Fits(s_))
            NewPage();
        Text(m_, y_, std::move(line), f_, false);
        y_ += s_;
    }
}

void TablePages::Opening(std::initializer_list<std::string> titles, const std::string& line)
{
    for (const std::string& t : titles)
        Title(t);
    CentredLine(line);
    Space();
}

void TablePages::Space(int rows)
{
    y_ += rows * s_;
}

int TablePages::ColumnWidth(std::initializer_list<std::string_view> samples) const
{
    int widest = 0;
    for (std::string_view s : samples)
        widest = std::max(widest, measure_(s, f_));
    // One font height of padding is added to the widest sample.
    return widest + f_;
}

int TablePages::ColumnWidth(const std::vector<std::vector<std::string>>& rows, std::size_t column,
                            std::string_view heading) const
{
    int widest = measure_(heading, f_);
    for (const std::vector<std::string>& row : rows)
        if (column < row.size())
            widest = std::max(widest, measure_(row[column], f_));
    return widest + f_;
}

void TablePages::Table(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows,
                       bool grid)
{
    if (columns.empty())
        return;
    // The left edges accumulate the widths from the margin. The last column's Width is never used
    // because that column reaches the right margin.
    std::vector<int> left{m_};
    for (std::size_t c = 0; c + 1 < columns.size(); ++c)
        left.push_back(left.back() + columns[c].Width);
    const int right = w_ - m_;
    const int pad = f_ / 2;
    const auto cellWidth = [&](std::size_t c) {
        const int end = c + 1 < columns.size() ? left[c + 1] : right;
        // The floor of f_ keeps the wrap width positive even for a column narrower than its
        // padding.
        return std::max(end - left[c] - 2 * pad, f_);
    };
    // This offset centres the text of font height f_ vertically inside a row of height s_.
    const int textTop = (s_ - f_) / 2;

    // The heading row (pen 2) is bold, the rows regular.
    const auto drawRow = [&](const std::vector<std::vector<std::string>>& cells, int height, int pen) {
        for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c)
            for (std::size_t k = 0; k < cells[c].size(); ++k)
                Text(left[c] + pad, y_ + textTop + static_cast<int>(k) * s_, cells[c][k], f_, pen > 1);
        if (grid) {
            // Each row draws its bottom line; the heading row also the table's top.
            if (pen > 1)
                Line(m_, y_, right, y_, pen);
            Line(m_, y_ + height, right, y_ + height, 1);
            for (int x : left)
                Line(x, y_, x, y_ + height, 1);
            Line(right, y_, right, y_ + height, 1);
        }
        y_ += height;
    };
    const auto wrapRow = [&](const std::vector<std::string>& row) {
        std::vector<std::vector<std::string>> cells;
        std::size_t lines = 1;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            cells.push_back(c < row.size() ? WrapText(row[c], cellWidth(c), f_, measure_)
                                           : std::vector<std::string>{});
            lines = std::max(lines, cells.back().size());
        }
        return std::make_pair(cells, static_cast<int>(lines) * s_);
    };
    std::vector<std::string> headingRow;
    for (const Column& c : columns)
        headingRow.push_back(c.Heading);
    const auto heading = wrapRow(headingRow);
    const auto drawHeading = [&] {
        drawRow(heading.first, heading.second, 2);
        if (!grid)
            Line(m_, y_, right, y_, 1);
    };

    // A table starts only where its heading and at least one row fit. After a page break, the
    // heading is repeated above the remaining rows.
    if (!Fits(heading.second + s_))
        NewPage();
    drawHeading();
    for (const std::vector<std::string>& row : rows) {
        const auto cells = wrapRow(row);
        // Rows are never split, so a row taller than a whole page is still drawn in full after the
        // break.
        if (!Fits(cells.second)) {
            NewPage();
            drawHeading();
        }
        drawRow(cells.first, cells.second, 1);
    }
    y_ += s_ / 2;
}

std::vector<PieLayout> TablePages::Finish()
{
    const std::string count = std::to_string(pages_.size());
    for (std::size_t n = 0; n < pages_.size(); ++n) {
        const std::string text = "Page " + std::to_string(n + 1) + " of " + count;
        PieOp op;
        op.X1 = w_ / 2 - measure_(text, f_) / 2;
        // The number sits one row above the bottom margin, inside the two rows that bottom_ keeps
        // free.
        op.Y1 = h_ - m_ - s_;
        op.Text = text;
        op.FontHeight = f_;
        op.Bold = false;
        pages_[n].Ops.push_back(std::move(op));
    }
    // The pages are moved out, so the object holds no pages after this call.
    return std::move(pages_);
}

} // namespace hs
