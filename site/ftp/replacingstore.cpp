#include "site/ftp/replacingstore.h"

#include "platform/ftp/ftpclient.h"
#include "platform/wintext.h"
#include "site/ftp/storedsize.h"

namespace {

bool IsRefusal(const EFtpError& e) { return e.Kind == EFtpError::TKind::Reply; }

// A name or a permission the server refuses, as opposed to a store that failed on the way.
bool IsRefusedName(const EFtpError& e) { return IsRefusal(e) && (e.Code == 550 || e.Code == 553); }

// False when the server refuses to delete the file.
bool Deleted(TFtpClient& client, const std::string& name) {
  try {
    client.Dele(name);
  } catch (const EFtpError& e) {
    if (!IsRefusal(e)) throw;
    return false;
  }
  return true;
}

void Discard(TFtpClient& client, const std::string& name) { Deleted(client, name); }

// A store counts only when the server holds every byte sent: a server may confirm a store that
// it cut short, or whose data it never read. Where the server tells no size the confirmation
// stands, unless the data connection was seen cut. A mismatch is refused (Reply).
void CheckWhole(TFtpClient& client, const std::string& path) {
  const qint64 sent = client.LastStoreBytes();
  const qint64 size = sent >= 0 ? StoredSize(client, path) : -1;
  if (size >= 0 && (size == sent || size == sent - client.LastStoreLineEnds())) return;
  if (size < 0 && !client.LastStoreCut()) return;
  std::string why;
  if (size < 0)
    why = "Сервер FTP закрыл соединение для передачи данных, не приняв файл целиком."_w;
  else if (client.LastStoreCut())
    why = "Сервер FTP закрыл соединение для передачи данных, приняв "_w + std::to_string(size) +
          " байт из "_w + std::to_string(sent) + ".";
  else
    why = "Сервер FTP подтвердил приём файла, но хранит "_w + std::to_string(size) +
          " байт вместо "_w + std::to_string(sent) + ".";
  throw EFtpError(EFtpError::TKind::Reply, why);
}

}  // namespace

std::string TReplacingStore::PartName(const std::string& remoteName) {
  return "." + remoteName + ".bpx-part";
}

void TReplacingStore::GoDirect(const std::string& why) {
  FDirect = true;
  if (OnDirect) OnDirect(why);
}

void TReplacingStore::Put(TFtpClient& client, const std::string& localFile,
                          const std::string& folder, const std::string& name) {
  const std::string remoteName = folder + name;
  if (FDirect) {
    client.Put(localFile, remoteName);
    CheckWhole(client, remoteName);
    return;
  }
  const std::string part = folder + PartName(name);
  FPending = part;
  try {
    client.Put(localFile, part);
    CheckWhole(client, part);  // a refusal deletes the part below
  } catch (const EFtpError& e) {
    if (!IsRefusal(e)) throw;
    FPending.clear();
    Discard(client, part);
    if (!IsRefusedName(e)) throw;
    client.Put(localFile, remoteName);  // a refusal of the real name too is the file's refusal
    GoDirect("сервер не принимает временное имя "_w + part + " (" + e.what() + ")");
    CheckWhole(client, remoteName);
    return;
  }
  try {
    client.RenameFrom(part);
  } catch (const EFtpError& e) {
    if (!IsRefusal(e)) throw;
    FPending.clear();
    Discard(client, part);
    client.Put(localFile, remoteName);
    GoDirect("сервер не переименовывает файлы ("_w + e.what() + ")");
    CheckWhole(client, remoteName);
    return;
  }
  try {
    client.RenameTo(remoteName);
  } catch (const EFtpError& e) {
    if (!IsRefusal(e)) throw;
    FPending.clear();
    // Some servers do not rename over a file: the old copy goes first. A name that cannot be
    // deleted either is refused.
    if (!Deleted(client, remoteName)) {
      Discard(client, part);
      throw;
    }
    FPending = part;
    try {
      client.RenameFrom(part);
      client.RenameTo(remoteName);
    } catch (const EFtpError& again) {
      if (!IsRefusal(again)) throw;
      client.Put(localFile,
                 remoteName);  // the old copy is gone: the real name is filled all the same
      Discard(client, part);
      CheckWhole(client, remoteName);
    }
  }
  FPending.clear();
}
