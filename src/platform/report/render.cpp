#include "platform/report/render.h"

#include "platform/profile/profile.h"
#include "platform/report/format.h"
#include "platform/text/clock.h"
#include "platform/text/money.h"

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
        if (!doc_.paper.continuous() && bodyOnPage_ && y_ + s.height > bottomLimit()) {
            endPage();
            beginPage();
        }
        draw(s);
        bodyOnPage_ = true;
    }

    void draw(const Section& s) {
        if (!s.visible || s.height <= 0)
            return;
        auto& items = doc_.pages.back().items;
        const QPoint origin(layout_.margins.left(), y_);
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
            items.push_back(std::move(item));
        }
        y_ += s.height;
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
    int y_ = 0;
    bool bodyOnPage_ = false;
};

} // namespace

Document render(const Layout& layout, Rows* rows, const RenderOptions& options) {
    const profile::Scope timed(profile::Part::Layout);
    return Renderer(layout, options).run(rows);
}

} // namespace tav::report
