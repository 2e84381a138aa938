#pragma once

#include <QString>

#include <functional>

namespace tav::data {

/// The type of the file system holding `path` ("ext4", "nfs4", "cifs", ...), in lower case; for a path
/// that does not exist yet, the nearest existing folder above it answers. Empty when unknown.
QString fileSystemType(const QString& path);

/// True when `path` lies on a network file system (NFS, SMB/CIFS) or is a network path
/// ("//server/share"): SQLite's write-ahead log works only among the processes of one machine, so
/// several machines sharing such a file corrupt it.
bool onNetworkFileSystem(const QString& path);

/// Replaces the probe behind fileSystemType() for this run (tests); an empty function restores it.
void setFileSystemProbe(std::function<QString(const QString&)> probe);

} // namespace tav::data
