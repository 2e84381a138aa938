#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace tav::data {
class Recordset;
}

namespace tav::report {

/// A sheet of paper in twips (1440 per inch). A height of 0 is a continuous roll: the one page is as
/// long as what it holds.
struct PaperSize {
    int width = 0;
    int height = 0;

    static PaperSize letter() { return {12240, 15840}; }
    /// Half a letter sheet turned sideways (8.5 by 5.5 inches), as the invoice prints.
    static PaperSize halfLetter() { return {12240, 7920}; }
    /// The 58 mm ticket roll.
    static PaperSize ticket58() { return {3288, 0}; }
    bool continuous() const { return height <= 0; }
};

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    /// The font for a painter; the painter scales it with the page.
    QFont toQFont() const;
    bool operator==(const Font&) const = default;
};

enum class ControlKind { Label, Field, Function, Picture, Line, Box };
enum class Aggregate { Sum, Count };

/// A named control of a section. Positions are twips from the section's top left corner (the left
/// page margin). Its members are public so that a caller can set a caption or a picture at run time;
/// the setters return the control so that a layout definition can chain them.
class Control {
public:
    ControlKind kind = ControlKind::Label;
    QString name;
    QRect rect;
    QLine line;        ///< Line: from and to, in section coordinates
    QString caption;   ///< Label: the text; "%d" prints the date and "%t" the time of printing
    QString dataField; ///< Field and Function: the field read
    QString level;     ///< Field: the level read (empty: nearest level holding the field);
                       ///< Function: the level aggregated (empty: the top level)
    QString format;    ///< display format, see formatValue()
    Aggregate aggregate = Aggregate::Sum;
    Qt::Alignment alignment = Qt::AlignLeft;
    Font font;
    QColor foreColor = Qt::black; ///< text colour; the border of a line or box
    QColor backColor;             ///< invalid: transparent
    int lineWidth = 15;           ///< Line and Box: pen width in twips
    bool wordWrap = false;
    bool visible = true;
    QImage picture;

    Control& setCaption(const QString& text) {
        caption = text;
        return *this;
    }
    Control& setFormat(const QString& f) {
        format = f;
        return *this;
    }
    Control& setAlignment(Qt::Alignment a) {
        alignment = a;
        return *this;
    }
    Control& setFontSize(double points) {
        font.pointSize = points;
        return *this;
    }
    Control& setBold(bool on = true) {
        font.bold = on;
        return *this;
    }
    Control& setForeColor(const QColor& c) {
        foreColor = c;
        return *this;
    }
    Control& setBackColor(const QColor& c) {
        backColor = c;
        return *this;
    }
    Control& setWordWrap(bool on = true) {
        wordWrap = on;
        return *this;
    }
    Control& setLineWidth(int twips) {
        lineWidth = twips;
        return *this;
    }
    Control& setLevel(const QString& l) {
        level = l;
        return *this;
    }
    Control& setPicture(const QImage& image) {
        picture = image;
        return *this;
    }
    Control& setVisible(bool on) {
        visible = on;
        return *this;
    }
};

enum class SectionKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    PageFooter,
    ReportFooter
};

/// A band of a layout: its kind, name, height in twips and named controls.
class Section {
public:
    Section(SectionKind kind, QString name, int level);
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    SectionKind kind() const { return kind_; }
    /// The data level the band belongs to: its group's level, or the innermost level for the detail.
    int level() const { return level_; }

    QString name;
    int height = 0;
    bool visible = true;
    QColor backColor;
    /// The band's lines stand at fixed places, as on a printed form: a text that does not fit its box
    /// takes a smaller size of its font (down to textfit::kLeastPoints, then wraps inside the box)
    /// instead of growing the band. The page footer always keeps its lines.
    bool fixedLines = false;

    /// The control named `name` in any letter case, or nullptr.
    Control* control(const QString& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    Control& label(const QString& name, const QRect& rect, const QString& caption);
    Control& field(const QString& name, const QRect& rect, const QString& dataField,
                   const QString& format = {});
    /// A SUM box over `dataField` of the rows of `level` (empty: the top level) in the band's scope.
    Control& sum(const QString& name, const QRect& rect, const QString& dataField, const QString& level = {},
                 const QString& format = {});
    /// A COUNT box of the rows of `level` (empty: the top level) in the band's scope.
    Control& count(const QString& name, const QRect& rect, const QString& level = {});
    Control& picture(const QString& name, const QRect& rect);
    Control& line(const QString& name, const QLine& line);
    Control& box(const QString& name, const QRect& rect);

    Section& setHeight(int twips) {
        height = twips;
        return *this;
    }
    Section& setBackColor(const QColor& c) {
        backColor = c;
        return *this;
    }
    Section& setFixedLines(bool on = true) {
        fixedLines = on;
        return *this;
    }

private:
    friend class Layout;
    Control& add(ControlKind kind, const QString& name, const QRect& rect);

    SectionKind kind_;
    int level_;
    std::vector<std::unique_ptr<Control>> controls_;
};

/// One column of a column table: heading over a field box of the same width.
struct Column {
    QString heading;
    QString dataField;
    int width = 0;
    QString format = {};
    Qt::Alignment alignment = Qt::AlignLeft;
};

/// A banded report layout. A definition derives from it, names its data member and its levels, and
/// fills the sections in its constructor. Sections: the report header "Encabezado", "PageHeader", a
/// group header "<level>_Header" and footer "<level>_Footer" for every level but the innermost,
/// "Detail", "PageFooter" and "ReportFooter"; a definition may rename them.
class Layout {
public:
    explicit Layout(const QString& name);
    virtual ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    const QString& name() const { return name_; }

    QString title; ///< the preview window's title
    int width = 0; ///< printable width in twips
    QMargins margins{1440, 1440, 1440, 1440};
    PaperSize paper = PaperSize::letter();

    /// Names the command the layout shows and the child members leading to its detail rows, outermost
    /// first: ("rfact1", {"Command1"}) for a parent-child command, ("rcorte_Grouping", {"rcorte"}) for a
    /// grouped one, ("factanuladas") for a plain one. Creates the group sections of each outer level
    /// anew, so a definition calls it before it fills them.
    void setDataMember(const QString& command, const QStringList& childMembers = {});
    const QString& dataMember() const { return levels_.front(); }
    /// The data levels, outermost first; the last one feeds the detail band.
    const QStringList& levels() const { return levels_; }
    /// The index of `level` in levels() in any letter case, or -1.
    int levelIndex(const QString& level) const;

    /// Binds the recordset the layout shows; without a binding the data resolver is asked for the
    /// data member's recordset when the layout renders.
    void setDataSource(data::Recordset* recordset) { source_ = recordset; }
    data::Recordset* dataSource() const;

    Section& reportHeader() { return *reportHeader_; }
    Section& pageHeader() { return *pageHeader_; }
    Section& groupHeader(int level) { return *groups_.at(level).first; }
    Section& groupFooter(int level) { return *groups_.at(level).second; }
    Section& detail() { return *detail_; }
    Section& pageFooter() { return *pageFooter_; }
    Section& reportFooter() { return *reportFooter_; }
    const Section& reportHeader() const { return *reportHeader_; }
    const Section& pageHeader() const { return *pageHeader_; }
    const Section& groupHeader(int level) const { return *groups_.at(level).first; }
    const Section& groupFooter(int level) const { return *groups_.at(level).second; }
    const Section& detail() const { return *detail_; }
    const Section& pageFooter() const { return *pageFooter_; }
    const Section& reportFooter() const { return *reportFooter_; }
    int groupCount() const { return static_cast<int>(groups_.size()); }

    /// The section named `name` in any letter case, or nullptr.
    Section* section(const QString& name) const;
    /// The control named `name` in any section, in any letter case, or nullptr.
    Control* control(const QString& name) const;
    /// Every section in printing order (headers outermost first, footers innermost first).
    std::vector<Section*> sections() const;

    /// Places a row of headings in `headings` at `top` and the matching field boxes in `rows` at
    /// `rowTop`, side by side from `left`, each `height` twips tall.
    void columnTable(Section& headings, int top, Section& rows, int rowTop, int left, int height,
                     const std::vector<Column>& columns);

private:
    QString name_;
    QStringList levels_;
    data::Recordset* source_ = nullptr;
    std::unique_ptr<Section> reportHeader_, pageHeader_, detail_, pageFooter_, reportFooter_;
    std::vector<std::pair<std::unique_ptr<Section>, std::unique_ptr<Section>>> groups_;
};

/// Tells the runtime how to find the recordset of a command named by a layout's data member (the data
/// environment registers itself); pass an empty function to remove it.
void setDataResolver(std::function<data::Recordset*(const QString& command)> resolver);

namespace detail {
Layout* loaded(std::type_index type);
Layout& keep(std::type_index type, std::unique_ptr<Layout> layout);
void drop(std::type_index type);
void registerFactory(const QString& name, std::function<Layout&()> factory);
} // namespace detail

/// The default instance of layout `L`, created from its definition on first touch. It keeps what is
/// set on it at run time (captions, pictures, the bound recordset) until unload<L>().
template <class L> L& instance() {
    if (Layout* l = detail::loaded(typeid(L)))
        return static_cast<L&>(*l);
    return static_cast<L&>(detail::keep(typeid(L), std::make_unique<L>()));
}

/// Destroys the default instance of `L`; the next touch starts from the definition again.
template <class L> void unload() {
    detail::drop(typeid(L));
}

template <class L> bool isLoaded() {
    return detail::loaded(typeid(L)) != nullptr;
}

/// Makes layout `L` reachable by its name through instance(name).
template <class L> void registerLayout(const QString& name) {
    detail::registerFactory(name, []() -> Layout& { return instance<L>(); });
}

/// The default instance of the layout registered under `name` (any letter case), created on first
/// touch; nullptr for an unknown name.
Layout* instance(const QString& name);
/// Unloads the layout registered under `name`, when it is loaded.
void unload(const QString& name);
/// Makes `name` unknown to instance(name) again (a test that needs a name nothing answers to); an
/// instance already loaded stays until it is unloaded.
void unregisterLayout(const QString& name);

} // namespace tav::report
