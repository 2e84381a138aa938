/*
 * Builds banded report layouts and keeps the process-wide registries behind them. A Section owns
 * its controls and hands back references, so a definition can chain setters. A Layout owns five
 * fixed sections plus one header/footer pair per outer data level, and setDataMember rebuilds
 * those pairs. Name lookups ignore letter case and scan in order, so the first match wins. Default
 * instances live in a map keyed by type until dropped, while name factories map lower-cased names
 * to functions that return those instances.
 */
#include "platform/report/layout.h"

#include <QHash>

#include <map>

namespace tav::report {

namespace {

// Function-local statics are built on first use, so these registries do not depend on the
// initialization order of globals in other files.
std::function<data::Recordset*(const QString&)>& resolver() {
    static std::function<data::Recordset*(const QString&)> r;
    return r;
}

std::map<std::type_index, std::unique_ptr<Layout>>& loadedLayouts() {
    static std::map<std::type_index, std::unique_ptr<Layout>> m;
    return m;
}

QHash<QString, std::function<Layout&()>>& factories() {
    static QHash<QString, std::function<Layout&()>> f;
    return f;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QFont Font::toQFont() const {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

Section::Section(SectionKind kind, QString name, int level)
    : name(std::move(name)), kind_(kind), level_(level) {}

// Scans in insertion order, so when two controls share a name in any letter case, the one added
// first is returned.
Control* Section::control(const QString& controlName) const {
    for (const auto& c : controls_) {
        if (sameName(c->name, controlName))
            return c.get();
    }
    return nullptr;
}

// The vector holds unique_ptrs, so the returned reference stays valid as more controls are added,
// until the section is destroyed.
Control& Section::add(ControlKind kind, const QString& controlName, const QRect& rect) {
    auto c = std::make_unique<Control>();
    c->kind = kind;
    c->name = controlName;
    c->rect = rect;
    controls_.push_back(std::move(c));
    return *controls_.back();
}

Control& Section::label(const QString& controlName, const QRect& rect, const QString& caption) {
    return add(ControlKind::Label, controlName, rect).setCaption(caption);
}

Control& Section::field(const QString& controlName, const QRect& rect, const QString& dataField,
                        const QString& format) {
    Control& c = add(ControlKind::Field, controlName, rect);
    c.dataField = dataField;
    c.format = format;
    return c;
}

Control& Section::sum(const QString& controlName, const QRect& rect, const QString& dataField,
                      const QString& level, const QString& format) {
    Control& c = add(ControlKind::Function, controlName, rect);
    c.aggregate = Aggregate::Sum;
    c.dataField = dataField;
    c.level = level;
    c.format = format;
    return c;
}

Control& Section::count(const QString& controlName, const QRect& rect, const QString& level) {
    Control& c = add(ControlKind::Function, controlName, rect);
    c.aggregate = Aggregate::Count;
    c.level = level;
    return c;
}

Control& Section::picture(const QString& controlName, const QRect& rect) {
    return add(ControlKind::Picture, controlName, rect);
}

Control& Section::line(const QString& controlName, const QLine& l) {
    // The rect is normalized so that a line drawn backwards still gets a positive size: from
    // (100,50) to (20,10) gives the rect (20,10)-(100,50).
    Control& c = add(ControlKind::Line, controlName, QRect(l.p1(), l.p2()).normalized());
    c.line = l;
    return c;
}

Control& Section::box(const QString& controlName, const QRect& rect) {
    return add(ControlKind::Box, controlName, rect);
}

Layout::Layout(const QString& name)
    : name_(name),
      reportHeader_(std::make_unique<Section>(SectionKind::ReportHeader, QStringLiteral("Encabezado"), 0)),
      pageHeader_(std::make_unique<Section>(SectionKind::PageHeader, QStringLiteral("PageHeader"), 0)),
      detail_(std::make_unique<Section>(SectionKind::Detail, QStringLiteral("Detail"), 0)),
      pageFooter_(std::make_unique<Section>(SectionKind::PageFooter, QStringLiteral("PageFooter"), 0)),
      reportFooter_(std::make_unique<Section>(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), 0)) {
    // A single empty level keeps dataMember(), which reads front(), valid before setDataMember is
    // called.
    levels_ << QString();
}

Layout::~Layout() = default;

// For ("rfact1", {"Command1"}), levels_ becomes {"rfact1","Command1"}, one pair
// "rfact1_Header"/"rfact1_Footer" at level 0 is created, and the detail gets level 1. Earlier
// group sections are destroyed together with their controls.
void Layout::setDataMember(const QString& command, const QStringList& childMembers) {
    levels_ = QStringList{command} + childMembers;
    groups_.clear();
    for (int i = 0; i < childMembers.size(); ++i) {
        groups_.emplace_back(
            std::make_unique<Section>(SectionKind::GroupHeader, levels_[i] + QStringLiteral("_Header"), i),
            std::make_unique<Section>(SectionKind::GroupFooter, levels_[i] + QStringLiteral("_Footer"), i));
    }
    detail_->level_ = static_cast<int>(childMembers.size());
}

int Layout::levelIndex(const QString& level) const {
    for (int i = 0; i < levels_.size(); ++i) {
        if (sameName(levels_[i], level))
            return i;
    }
    return -1;
}

// A bound recordset always wins. Without one, a missing resolver or an empty data member returns
// the null source_.
data::Recordset* Layout::dataSource() const {
    if (source_ || !resolver() || dataMember().isEmpty())
        return source_;
    return resolver()(dataMember());
}

// With two groups the order is Encabezado, PageHeader, H0, H1, Detail, F1, F0, PageFooter,
// ReportFooter.
std::vector<Section*> Layout::sections() const {
    std::vector<Section*> out{reportHeader_.get(), pageHeader_.get()};
    for (const auto& g : groups_)
        out.push_back(g.first.get());
    out.push_back(detail_.get());
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        out.push_back(it->second.get());
    out.push_back(pageFooter_.get());
    out.push_back(reportFooter_.get());
    return out;
}

Section* Layout::section(const QString& sectionName) const {
    for (Section* s : sections()) {
        if (sameName(s->name, sectionName))
            return s;
    }
    return nullptr;
}

Control* Layout::control(const QString& controlName) const {
    for (Section* s : sections()) {
        if (Control* c = s->control(controlName))
            return c;
    }
    return nullptr;
}

void Layout::columnTable(Section& headings, int top, Section& rows, int rowTop, int left, int height,
                         const std::vector<Column>& columns) {
    int x = left;
    for (const Column& col : columns) {
        // A heading-only column still gets a named label; {"Total","monto",1200} at left 100 gives
        // lbl_monto and txt_monto at x 100, and the next column starts at 1300.
        const QString base = col.dataField.isEmpty() ? col.heading : col.dataField;
        headings.label(QStringLiteral("lbl_") + base, QRect(x, top, col.width, height), col.heading)
            .setAlignment(col.alignment)
            .setBold();
        if (!col.dataField.isEmpty()) {
            rows.field(QStringLiteral("txt_") + col.dataField, QRect(x, rowTop, col.width, height),
                       col.dataField, col.format)
                .setAlignment(col.alignment);
        }
        x += col.width;
    }
}

void setDataResolver(std::function<data::Recordset*(const QString&)> r) {
    resolver() = std::move(r);
}

namespace detail {

Layout* loaded(std::type_index type) {
    auto it = loadedLayouts().find(type);
    return it == loadedLayouts().end() ? nullptr : it->second.get();
}

// operator[] creates an empty slot when needed; assigning to it destroys any instance already kept
// for that type.
Layout& keep(std::type_index type, std::unique_ptr<Layout> layout) {
    auto& slot = loadedLayouts()[type];
    slot = std::move(layout);
    return *slot;
}

void drop(std::type_index type) {
    loadedLayouts().erase(type);
}

void registerFactory(const QString& name, std::function<Layout&()> factory) {
    // The lower-cased key makes lookup case-insensitive; registering the same name again in any
    // case replaces the earlier factory.
    factories().insert(name.toLower(), std::move(factory));
}

} // namespace detail

Layout* instance(const QString& name) {
    auto it = factories().constFind(name.toLower());
    // The factory made by registerLayout creates the instance on its first call.
    return it == factories().constEnd() ? nullptr : &(*it)();
}

// Matches the loaded layout's own name(), not its registration key, and erases only the first
// match; returning right after erase avoids using the invalidated iterator.
void unload(const QString& name) {
    auto& m = loadedLayouts();
    for (auto it = m.begin(); it != m.end(); ++it) {
        if (sameName(it->second->name(), name)) {
            m.erase(it);
            return;
        }
    }
}

void unregisterLayout(const QString& name) {
    factories().remove(name.toLower());
}

} // namespace tav::report
