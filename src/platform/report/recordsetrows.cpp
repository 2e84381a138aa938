#include "platform/data/recordset.h"
#include "platform/report/render.h"

#include <QHash>

#include <map>

namespace tav::report {

namespace {

// The walk's view of a recordset and, through child(), of its child recordsets.
class RecordsetRows : public Rows {
public:
    explicit RecordsetRows(data::Recordset* rs) : rs_(rs) {}

    void moveFirst() override { rs_->moveFirst(); }
    void moveNext() override { rs_->moveNext(); }
    bool eof() override { return rs_->eof(); }
    // The fields stay as they are while the walk reads the rows: each name is looked up once.
    bool hasField(const QString& name) override {
        const auto known = fields_.constFind(name);
        if (known != fields_.constEnd())
            return *known;
        const bool has = rs_->hasField(name);
        fields_.insert(name, has);
        return has;
    }
    QVariant field(const QString& name) override { return rs_->field(name); }
    Rows* child(const QString& name) override {
        data::Recordset* c = rs_->child(name);
        auto& slot = children_[c];
        if (!slot)
            slot = std::make_unique<RecordsetRows>(c);
        return slot.get();
    }

private:
    data::Recordset* rs_;
    QHash<QString, bool> fields_;
    std::map<data::Recordset*, std::unique_ptr<RecordsetRows>> children_;
};

// Puts the caller's current row back however the walk ends.
class PositionGuard {
public:
    explicit PositionGuard(data::Recordset* rs) : rs_(rs), row_(rs->position()), eof_(rs->eof()) {}
    ~PositionGuard() {
        try {
            if (row_ >= 0)
                rs_->setPosition(row_);
            else
                rs_->setPosition(eof_ ? rs_->recordCount() : -1);
        } catch (const data::DbError&) {
            // A recordset closed under the walk has no position to give back.
        }
    }
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;

private:
    data::Recordset* rs_;
    int row_;
    bool eof_;
};

} // namespace

Document render(const Layout& layout, const RenderOptions& options) {
    data::Recordset* rs = layout.dataSource();
    // A closed scratch command has no design-time text: it shows no rows until its caller opens it.
    if (!rs || (!rs->isOpen() && rs->command().sql.isEmpty()))
        return render(layout, nullptr, options);
    // Every run reads the rows again: a report run twice shows what changed in between.
    if (!rs->isOpen())
        rs->open();
    else
        rs->requery();
    PositionGuard guard(rs);
    RecordsetRows rows(rs);
    return render(layout, &rows, options);
}

} // namespace tav::report
