#pragma once
// A bar layout under a key of the current user's registry: options and "BarCount" as values of
// the key, bars, sub items and links as its subkeys.
#include "bars/persist/layoutstore.h"

class TbxRegistryLayoutStore : public TbxLayoutStore {
 public:
  // The path is made absolute: a leading "\" is added when missing, one trailing "\" removed.
  explicit TbxRegistryLayoutStore(std::string_view path);

  std::string Root() const override { return key_; }
  std::string Main() const override { return key_; }
  std::string Child(const std::string& parent, std::string_view name) const override;
  std::unique_ptr<TbxLayoutSection> Open(const std::string& path) const override;
  bool Holds(const TbxLayoutSection&, std::string_view, int) const override { return true; }
  std::vector<int> Numbered(const std::string& parent, std::string_view prefix,
                            int limit) const override;
  // Every subkey of the key goes, whoever wrote it; the key's own values stay.
  void Erase() override;
  std::unique_ptr<TbxLayoutSection> Create(const std::string& path) override;

 private:
  std::string key_;
};
