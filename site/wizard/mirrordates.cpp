/*
 * Lends a mirrored root's files the mirror's own upload dates on construction and puts their own
 * dates back on destruction. MirrorSent is written only for dates that changed in between.
 */
#include "site/wizard/mirrordates.h"

#include "project/model/mirrorsent.h"
#include "project/model/projectmodel.h"

namespace {

// A new file's upload time lies just before its creation: never sent.
constexpr double kBeforeCreation = 0.00001;

}  // namespace

TMirrorSentDates::TMirrorSentDates(TProjectRoot& root, TProjectRoot* source) {
  if (!root.IsMirror || !source || source == &root) return;
  FMirror = &root;
  for (const auto& unit : source->Units) {
    const auto kept = root.MirrorSent.find(MirrorSentKey(*unit));
    const bool never = kept == root.MirrorSent.end();
    const TDateTime date = never ? unit->DateCreated - kBeforeCreation : kept->second;
    FFiles.push_back({unit.get(), unit->DateUploaded, date});
    if (never) FNever.insert(unit.get());
    unit->DateUploaded = date;
  }
}

TMirrorSentDates::~TMirrorSentDates() {
  for (const TSwapped& file : FFiles) {
    // A file that was not sent meanwhile still carries the lent date, so it gets no new MirrorSent
    // entry and counts as never sent next time.
    if (file.Unit->DateUploaded != file.MirrorDate)
      FMirror->MirrorSent[MirrorSentKey(*file.Unit)] = file.Unit->DateUploaded;
    file.Unit->DateUploaded = file.RootDate;
  }
}

bool TMirrorSentDates::NeverSent(const TUnit& unit) const { return FNever.contains(&unit); }
