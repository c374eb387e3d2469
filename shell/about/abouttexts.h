#pragma once
// The about box's release notes and licence agreement (HTML).
const char* ReleaseNotesHtml();
const char* LicenseHtml();
