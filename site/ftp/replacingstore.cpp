#include "site/ftp/replacingstore.h"

#include "platform/ftp/ftpclient.h"
#include "platform/text/wintext.h"
#include "site/ftp/storedsize.h"

namespace {

// A 421 is the server closing the connection: its words are the store's error, and nothing more
// can be sent to clean up.
bool IsRefusal(const EFtpError& e) { return e.Kind == EFtpError::TKind::Reply && e.Code != 421; }

// A name or a permission the server refuses, as opposed to a store that failed on the way.
bool IsRefusedName(const EFtpError& e) { return IsRefusal(e) && (e.Code == 550 || e.Code == 553); }

// Deletes a temporary file; a refusal leaves it.
void Discard(TFtpClient& client, const std::string& name) {
  try {
    client.Dele(name);
  } catch (const EFtpError& e) {
    if (!IsRefusal(e)) throw;
  }
}

// The size the server holds of the file the last store sent to path (see StoredSize); -1 when
// what went is unknown.
qint64 SizeAfterStore(TFtpClient& client, const std::string& path) {
  return client.LastStoreBytes() >= 0 ? StoredSize(client, path) : -1;
}

// A store counts only when the server holds every byte sent: a server may confirm a store that
// it cut short, or whose data it never read. Where the server tells no size the confirmation
// stands, unless the data connection was seen cut; a file its listing does not show is not
// there. A mismatch is refused (Reply).
void CheckWhole(TFtpClient& client, qint64 size) {
  const qint64 sent = client.LastStoreBytes();
  if (size >= 0 && (size == sent || size == sent - client.LastStoreLineEnds())) return;
  if (size == -1 && !client.LastStoreCut()) return;
  std::string why;
  if (size == kNotListed)
    why = "Сервер FTP подтвердил приём файла, но в списке файлов папки его нет."_w;
  else if (size < 0)
    why = "Сервер FTP закрыл соединение для передачи данных, не приняв файл целиком."_w;
  else if (client.LastStoreCut())
    why = "Сервер FTP закрыл соединение для передачи данных, приняв "_w + std::to_string(size) +
          " байт из "_w + std::to_string(sent) + ".";
  else
    why = "Сервер FTP подтвердил приём файла, но хранит "_w + std::to_string(size) +
          " байт вместо "_w + std::to_string(sent) + ".";
  throw EFtpError(EFtpError::TKind::Reply, why);
}

void CheckWhole(TFtpClient& client, const std::string& path) {
  CheckWhole(client, SizeAfterStore(client, path));
}

void PutDirect(TFtpClient& client, const TOpenedFile& localFile, const std::string& remoteName) {
  client.Put(localFile, remoteName);
  CheckWhole(client, remoteName);
}

std::string ListedPartName(const std::string& remoteName) { return remoteName + ".bpx-part"; }

}  // namespace

std::string TReplacingStore::PartName(const std::string& remoteName) const {
  return (FListedParts ? "" : ".") + ListedPartName(remoteName);
}

void TReplacingStore::CheckPart(TFtpClient& client, const std::string& folder,
                                const std::string& name) {
  qint64 size = SizeAfterStore(client, FPending);
  if (size == kNotListed && !FListedParts) {
    // A server that tells no size and hides names starting with a dot shows the part under a
    // name it lists; a part the server does not hold cannot be renamed (the refusal is the
    // file's).
    const std::string listed = folder + ListedPartName(name);
    try {
      client.Rename(FPending, listed);
    } catch (const EFtpError& e) {
      if (!IsRefusal(e)) throw;
      CheckWhole(client, size);
    }
    FListedParts = true;
    FPending = listed;
    size = SizeAfterStore(client, FPending);
  }
  CheckWhole(client, size);
}

void TReplacingStore::GoDirect(const std::string& why) {
  FDirect = true;
  if (OnDirect) OnDirect(why);
}

void TReplacingStore::Put(TFtpClient& client, const TOpenedFile& localFile,
                          const std::string& folder, const std::string& name) {
  const std::string remoteName = folder + name;
  if (FDirect) {
    PutDirect(client, localFile, remoteName);
    return;
  }
  FPending = folder + PartName(name);
  try {
    client.Put(localFile, FPending);
    CheckPart(client, folder, name);  // a refusal deletes the part below
  } catch (const EFtpError& e) {
    if (!IsRefusal(e)) throw;
    const std::string part = FPending;
    FPending.clear();
    Discard(client, part);
    if (!IsRefusedName(e)) throw;
    client.Put(localFile, remoteName);  // a refusal of the real name too is the file's refusal
    GoDirect("сервер не принимает временное имя "_w + part + " (" + e.what() + ")");
    CheckWhole(client, remoteName);
    return;
  }
  const std::string part = FPending;
  try {
    client.RenameFrom(part);
    client.RenameTo(remoteName);
  } catch (const EFtpError& e) {
    if (!IsRefusal(e)) throw;
    // A refused rename never costs the live copy (no delete to make room): the part goes and the
    // file is stored over the live copy under its own name, as every later file of the
    // connection is.
    FPending.clear();
    Discard(client, part);
    GoDirect("сервер не переименовывает файлы ("_w + e.what() + ")");
    PutDirect(client, localFile, remoteName);
    return;
  }
  FPending.clear();
}
