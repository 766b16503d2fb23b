#pragma once
// Long work on the user-interface thread keeps its windows alive by handling
// the messages that are waiting, then carrying on.
void ProcessMessages();
