#pragma once
// What a browser build's page knows of the save folder (web/page.js). In a browser the folder
// lives in memory and is copied to the browser's storage by the page, and the page's tabs, not
// processes, may share it. Outside a page (the desktop, node) both ask nothing.

namespace engine::browser_page {

// Another tab of the game holds the save: this one plays without saving.
bool anotherTabSaves();
// The progress file was just written: the page copies the folder to the browser's storage.
void saveWritten();

}  // namespace engine::browser_page
