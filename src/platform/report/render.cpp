#include "platform/report/render.h"

#include "platform/profile/profile.h"
#include "platform/report/format.h"
#include "platform/report/textfit.h"
#include "platform/text/clock.h"
#include "platform/text/money.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tav::report {

QStringList Page::texts() const {
    QStringList out;
    for (const Item& i : items) {
        if (i.kind == ItemKind::Text)
            out << i.text;
    }
    return out;
}

std::vector<const Item*> Page::find(const QString& controlName) const {
    std::vector<const Item*> out;
    for (const Item& i : items) {
        if (i.control.compare(controlName, Qt::CaseInsensitive) == 0)
            out.push_back(&i);
    }
    return out;
}

QStringList Document::texts() const {
    QStringList out;
    for (const Page& p : pages)
        out << p.texts();
    return out;
}

namespace {

struct Accumulator {
    const Control* control = nullptr;
    int level = -1;
    text::Money total;
    qint64 count = 0;

    QVariant value() const {
        return control->aggregate == Aggregate::Count ? QVariant(count) : QVariant(total.toDouble());
    }
};

// A text wrapped or made smaller keeps a little room across and below its lines.
constexpr double kWidthSlack = 0.98;
constexpr double kHeightSlack = 1.04;

// A box that grew: its top and bottom in the band as designed and the height its text needs.
struct Growth {
    int top;
    int end;
    int needed;
    int by = 0; ///< how far what stood at or below `end` moves down
};

// A band laid out from y 0: its items and its height.
struct Band {
    std::vector<Item> items;
    int height = 0;
};

class Renderer {
public:
    Renderer(const Layout& layout, const RenderOptions& options)
        : layout_(layout), options_(options), context_(layout.levels().size(), nullptr),
          groupAcc_(layout.groupCount()) {
        doc_.title = layout.title;
        doc_.paper = layout.paper;
        for (int g = 0; g < layout.groupCount(); ++g) {
            collect(layout.groupHeader(g), groupAcc_[g]);
            collect(layout.groupFooter(g), groupAcc_[g]);
        }
        for (const Section* s : {&layout.reportHeader(), &layout.pageHeader(), &layout.detail(),
                                 &layout.pageFooter(), &layout.reportFooter()})
            collect(*s, reportAcc_);
        for (auto& scope : groupAcc_) {
            for (Accumulator& a : scope)
                byControl_[a.control] = &a;
        }
        for (Accumulator& a : reportAcc_)
            byControl_[a.control] = &a;
    }

    Document run(Rows* rows) {
        beginPage();
        if (rows)
            walk(0, rows);
        band(layout_.reportFooter());
        endPage();
        return std::move(doc_);
    }

private:
    void collect(const Section& s, std::vector<Accumulator>& into) {
        for (const auto& c : s.controls()) {
            if (c->kind == ControlKind::Function)
                into.push_back({c.get(), c->level.isEmpty() ? 0 : layout_.levelIndex(c->level), {}, 0});
        }
    }

    void walk(int level, Rows* rows) {
        const bool group = level < layout_.groupCount();
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            context_[level] = rows;
            if (group) {
                for (Accumulator& a : groupAcc_[level]) {
                    a.total = {};
                    a.count = 0;
                }
            }
            accumulate(level, rows);
            if (group) {
                band(layout_.groupHeader(level));
                if (Rows* children = rows->child(layout_.levels()[level + 1]))
                    walk(level + 1, children);
                band(layout_.groupFooter(level));
            } else {
                band(layout_.detail());
            }
        }
        context_[level] = nullptr;
    }

    static void add(Accumulator& a, Rows* rows) {
        ++a.count;
        if (a.control->aggregate != Aggregate::Sum || !rows->hasField(a.control->dataField))
            return;
        const QVariant v = rows->field(a.control->dataField);
        if (!v.isNull())
            a.total += text::Money::fromDouble(v.toDouble());
    }

    void accumulate(int level, Rows* rows) {
        for (int g = 0; g <= level && g < layout_.groupCount(); ++g) {
            for (Accumulator& a : groupAcc_[g]) {
                if (a.level == level)
                    add(a, rows);
            }
        }
        for (Accumulator& a : reportAcc_) {
            if (a.level == level)
                add(a, rows);
        }
    }

    int bottomLimit() const {
        const Section& pf = layout_.pageFooter();
        return doc_.paper.height - layout_.margins.bottom() - (pf.visible ? pf.height : 0);
    }

    void beginPage() {
        Page page;
        page.size = QSize(doc_.paper.width, doc_.paper.height);
        doc_.pages.push_back(std::move(page));
        y_ = layout_.margins.top();
        if (doc_.pages.size() == 1)
            draw(layout_.reportHeader());
        draw(layout_.pageHeader());
        bodyOnPage_ = false;
    }

    void endPage() {
        const Section& pf = layout_.pageFooter();
        if (doc_.paper.continuous()) {
            draw(pf);
            doc_.pages.back().size.setHeight(y_ + layout_.margins.bottom());
            return;
        }
        y_ = bottomLimit();
        draw(pf);
    }

    // Places a band at the current position, on a new page when it does not fit on this one.
    void band(const Section& s) {
        if (!s.visible || s.height <= 0)
            return;
        Band b = lay(s);
        if (!doc_.paper.continuous() && bodyOnPage_ && y_ + b.height > bottomLimit()) {
            endPage();
            beginPage();
        }
        place(std::move(b));
        bodyOnPage_ = true;
    }

    void draw(const Section& s) {
        if (!s.visible || s.height <= 0)
            return;
        place(lay(s));
    }

    void place(Band b) {
        auto& items = doc_.pages.back().items;
        for (Item& item : b.items) {
            item.rect.translate(0, y_);
            item.line.translate(0, y_);
            items.push_back(std::move(item));
        }
        y_ += b.height;
    }

    // The band's items from its top at y 0, its texts fitted to their boxes.
    Band lay(const Section& s) {
        Band b;
        b.height = s.height;
        const bool fixed = s.fixedLines || s.kind() == SectionKind::PageFooter;
        std::vector<Growth> grown;
        auto& items = b.items;
        const QPoint origin(layout_.margins.left(), 0);
        if (s.backColor.isValid()) {
            Item ground;
            ground.kind = ItemKind::Box;
            ground.rect = QRect(origin, QSize(layout_.width, s.height));
            ground.backColor = s.backColor;
            ground.section = s.name;
            items.push_back(std::move(ground));
        }
        for (const auto& cp : s.controls()) {
            const Control& c = *cp;
            if (!c.visible)
                continue;
            Item item;
            item.rect = c.rect.translated(origin);
            item.color = c.foreColor;
            item.backColor = c.backColor;
            item.section = s.name;
            item.control = c.name;
            switch (c.kind) {
            case ControlKind::Label:
                item.text = expand(c.caption);
                break;
            case ControlKind::Field:
                item.text = formatValue(fieldValue(s, c), c.format);
                break;
            case ControlKind::Function: {
                auto it = byControl_.find(&c);
                item.text = formatValue(it == byControl_.end() ? QVariant() : it->second->value(), c.format);
                break;
            }
            case ControlKind::Picture:
                if (c.picture.isNull() || c.rect.width() <= 0 || c.rect.height() <= 0)
                    continue;
                item.kind = ItemKind::Image;
                item.image = c.picture;
                items.push_back(std::move(item));
                continue;
            case ControlKind::Line:
                item.kind = ItemKind::Line;
                item.line = c.line.translated(origin);
                item.lineWidth = c.lineWidth;
                items.push_back(std::move(item));
                continue;
            case ControlKind::Box:
                item.kind = ItemKind::Box;
                item.lineWidth = c.lineWidth;
                items.push_back(std::move(item));
                continue;
            }
            if (item.text.isEmpty() && !item.backColor.isValid())
                continue;
            item.font = c.font;
            item.alignment = c.alignment;
            item.wordWrap = c.wordWrap;
            if (!item.text.isEmpty()) {
                const int needed = fit(item, fixed);
                if (needed > item.rect.height())
                    grown.push_back({c.rect.top(), c.rect.top() + c.rect.height(), needed});
            }
            items.push_back(std::move(item));
        }
        if (!grown.empty()) {
            pushDown(b, grown);
            // Where each text's lines stand depends on its box as the row's growth left it.
            for (Item& item : b.items) {
                if (!item.lines.isEmpty())
                    textfit::Measure::settle(item, measure_.face(item.font));
            }
        }
        return b;
    }

    // Makes `item`'s text fit its box, once for every device: a text wider than the box wraps inside
    // it; in a band with fixed lines a text that then needs more height than the box has takes a
    // smaller size instead. Sets the lines it shows and where they stand in the box as designed;
    // returns the height the box needs (its own when the text fits). Only a text whose letters may
    // reach past its box is measured.
    int fit(Item& item, bool fixed) {
        const int w = item.rect.width();
        const int h = item.rect.height();
        if (w <= 0 || h <= 0)
            return h;
        textfit::Measure::Face& face = measure_.face(item.font);
        const bool breaks = item.text.contains(u'\n') || item.text.contains(u'\r');
        const double side = textfit::wrapInset(w, textfit::kInset);
        const double inner = w - 2 * side;
        if (!breaks) {
            // Most texts are much narrower than their boxes: their letters tell without a measure, and
            // such a text keeps its whole side room. Numbers, amounts and dates are told by their
            // letters as closely as a measure would tell, kerning aside.
            const double room = item.wordWrap ? inner : w;
            bool numerals = false;
            const double most = face.most(item.text, &numerals);
            const bool told = most <= inner || (numerals && most <= room);
            const double advance = told ? most : measure_.advance(item.text, face);
            if (advance <= room) {
                textfit::Measure::unwrapped(item, face, {item.text}, advance, side);
                return h;
            }
            if (fixed && !item.wordWrap)
                return shrinkToWidth(item, advance, side);
        }
        textfit::Lines lines = measure_.lines(item.text, face, inner);
        if (lines.height <= h + 0.5) {
            textfit::Measure::wrapped(item, face, std::move(lines.lines), side);
            return h;
        }
        if (fixed)
            return shrinkToHeight(item, inner, side);
        // The box grows: its lines are settled once the row has grown.
        lines = measure_.lines(item.text, face, inner * kWidthSlack);
        const double text = lines.height * kHeightSlack;
        item.wordWrap = true;
        item.lines = std::move(lines.lines);
        item.inset = side;
        return std::max(h, static_cast<int>(std::ceil(text)) + textfit::kTop);
    }

    // The smallest step of size a fitted text takes.
    static constexpr double kStep = 0.25;

    static double leastPoints(const Item& item) {
        return std::min(item.font.pointSize, textfit::kLeastPoints);
    }

    // A one-line text of a fixed box in the largest size that keeps it inside the box's width.
    int shrinkToWidth(Item& item, double advance, double side) {
        const double room = item.rect.width() * kWidthSlack;
        const double least = leastPoints(item);
        double size = std::max(least, std::floor(item.font.pointSize * room / advance / kStep) * kStep);
        Font font = item.font;
        double width = advance;
        for (font.pointSize = size; font.pointSize > least; font.pointSize -= kStep) {
            width = measure_.advance(item.text, measure_.face(font));
            if (width <= room)
                break;
        }
        if (font.pointSize <= least) {
            font.pointSize = least;
            width = measure_.advance(item.text, measure_.face(font));
        }
        item.font = font;
        const textfit::Measure::Face& face = measure_.face(font);
        if (width <= item.rect.width())
            textfit::Measure::unwrapped(item, face, {item.text}, width, side);
        else // even the least size is too wide: the text wraps inside the box
            textfit::Measure::wrapped(
                item, face, measure_.lines(item.text, face, item.rect.width() - 2 * side).lines, side);
        return item.rect.height();
    }

    // A wrapping text of a fixed box in the largest size whose lines the box holds.
    int shrinkToHeight(Item& item, double inner, double side) {
        const double least = leastPoints(item);
        Font font = item.font;
        textfit::Lines lines;
        for (font.pointSize -= kStep; font.pointSize > least; font.pointSize -= kStep) {
            lines = measure_.lines(item.text, measure_.face(font), inner * kWidthSlack);
            if (lines.height * kHeightSlack <= item.rect.height())
                break;
        }
        if (font.pointSize <= least) {
            font.pointSize = least;
            lines = measure_.lines(item.text, measure_.face(font), inner * kWidthSlack);
        }
        item.font = font;
        textfit::Measure::wrapped(item, measure_.face(font), std::move(lines.lines), side);
        return item.rect.height();
    }

    // Moves what stands below each grown box down by what it grew, and stretches what spans it (a
    // row's other cells, a frame, the band's ground, a column rule): a row grows as one.
    static void pushDown(Band& b, std::vector<Growth>& grown) {
        std::sort(grown.begin(), grown.end(), [](const Growth& a, const Growth& z) { return a.end < z.end; });
        auto shift = [&grown](int y) {
            int by = 0;
            for (const Growth& g : grown) {
                if (g.end > y)
                    break;
                by = std::max(by, g.by);
            }
            return by;
        };
        for (Growth& g : grown)
            g.by = std::max(0, g.top + shift(g.top) + g.needed - g.end);
        for (Item& item : b.items) {
            if (item.kind == ItemKind::Line) {
                item.line.setP1(item.line.p1() + QPoint(0, shift(item.line.y1())));
                item.line.setP2(item.line.p2() + QPoint(0, shift(item.line.y2())));
            }
            const int top = item.rect.top();
            const int end = top + item.rect.height();
            item.rect.setTop(top + shift(top));
            item.rect.setHeight(end + shift(end) - item.rect.top());
        }
        b.height += shift(b.height);
    }

    // A field is read from the level it names, else from the band's own level outwards.
    QVariant fieldValue(const Section& s, const Control& c) {
        int from = static_cast<int>(context_.size()) - 1;
        if (!c.level.isEmpty()) {
            const int k = layout_.levelIndex(c.level);
            if (k < 0 || !context_[k] || !context_[k]->hasField(c.dataField))
                return {};
            return context_[k]->field(c.dataField);
        }
        if (s.kind() == SectionKind::GroupHeader || s.kind() == SectionKind::GroupFooter ||
            s.kind() == SectionKind::Detail)
            from = s.level();
        for (int k = from; k >= 0; --k) {
            if (context_[k] && context_[k]->hasField(c.dataField))
                return context_[k]->field(c.dataField);
        }
        return {};
    }

    QString expand(const QString& caption) const {
        if (!caption.contains(u'%'))
            return caption;
        QString out = caption;
        const QDateTime when = options_.printedAt.isValid() ? options_.printedAt : text::now();
        out.replace(QLatin1String("%d"), formatValue(when, QStringLiteral("dd/mm/yyyy")));
        out.replace(QLatin1String("%t"), formatValue(when, QStringLiteral("hh:nn:ss")));
        return out;
    }

    const Layout& layout_;
    const RenderOptions& options_;
    Document doc_;
    std::vector<Rows*> context_;
    std::vector<std::vector<Accumulator>> groupAcc_;
    std::vector<Accumulator> reportAcc_;
    std::unordered_map<const Control*, Accumulator*> byControl_;
    textfit::Measure measure_;
    int y_ = 0;
    bool bodyOnPage_ = false;
};

} // namespace

Document render(const Layout& layout, Rows* rows, const RenderOptions& options) {
    const profile::Scope timed(profile::Part::Layout);
    return Renderer(layout, options).run(rows);
}

} // namespace tav::report
