#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace bench {

/// How much history the generated laboratory holds: `days` days ending on `today`.
struct Scale {
    int days = 3652;
    QString name = QStringLiteral("10y"); ///< "10y", "1y", "1m": part of the cached file's name

    static Scale years(int n);
    static Scale month();
    /// The invoices of the scale: 1,000,000 for ten years, in proportion for the others.
    qint64 invoices() const;
    /// Patients grow with the history: 100,000 for ten years, never fewer than 1,000.
    qint64 patients() const;
};

/// The last day of the generated history, the day the benchmark's clock shows.
QDate today();

/// The laboratory the generator makes, so that the actions can name what it holds.
namespace lab {
inline constexpr int kExams = 2000;
inline constexpr int kExamTypes = 20;
inline constexpr int kInsurers = 30;
inline constexpr int kEmployees = 1000;
inline constexpr int kDoctors = 50;
inline constexpr int kCellsPerSheet = 10;
inline constexpr int kSuppliers = 50;
/// The supply that the first kCommonSupplyExams exams all use.
inline constexpr qint64 kCommonSupply = 301;
inline constexpr int kCommonSupplyExams = 200;
/// The patient who comes back every thousandth invoice.
inline constexpr qint64 kRegularPatient = 7;
/// The user the benchmark signs in as, an administrator with every module. Its password is not the
/// login name, which a login would have to change first.
inline constexpr const char* kUser = "admin";
inline constexpr const char* kPassword = "Clave1";
/// The first names of the generated patients, each followed by the patient's code.
QString firstName(qint64 patient);
} // namespace lab

/// The generated database of `scale` in `folder`, made there when missing and reused after: its file
/// name holds the scale, the schema version and a digest of the schema and of this generator, so a
/// changed schema makes a new one. `say` reports progress.
QString cachedLaboratory(const QString& folder, const Scale& scale,
                         const std::function<void(const QString&)>& say);

} // namespace bench
