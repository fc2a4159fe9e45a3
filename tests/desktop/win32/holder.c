/* A stand-in, for the installer test, for the programs that a Windows user runs beside an
 * installation: a scanner holding a file open, a program with a DLL loaded, a script starting
 * the installer.
 *
 *   holder.exe open ACCESS SHARE FILE SIGNAL
 *                                opens FILE for what ACCESS names and shares with other openers
 *                                what SHARE names: r reading, w writing, d deletion (renaming
 *                                too), in any order, or - for nothing
 *   holder.exe load DLL SIGNAL   loads DLL
 *
 * then creates the file SIGNAL and holds FILE or DLL until SIGNAL is deleted, or for 300 seconds
 * at most. Exit status 0, or 1 with a message when FILE or DLL cannot be opened.
 *
 *   holder.exe run COMMANDFILE   starts the command line that COMMANDFILE holds (UTF-8), exactly
 *                                as written, with holder.exe's standard streams, waits for it
 *                                and ends with its exit status; 1 with a message if it cannot
 *                                be started.
 */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static int fail(const wchar_t *what, const wchar_t *name) {
  fwprintf(stderr, L"holder: %ls %ls: error %lu\n", what, name, GetLastError());
  return 1;
}

static DWORD letters(const wchar_t *names, DWORD r, DWORD w, DWORD d) {
  return (wcschr(names, L'r') ? r : 0) | (wcschr(names, L'w') ? w : 0) |
         (wcschr(names, L'd') ? d : 0);
}

static int hold_until_deleted(const wchar_t *signal) {
  HANDLE file = CreateFileW(signal, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
  if (file == INVALID_HANDLE_VALUE) return fail(L"cannot create", signal);
  CloseHandle(file);
  for (int i = 0; i < 3000 && GetFileAttributesW(signal) != INVALID_FILE_ATTRIBUTES; ++i)
    Sleep(100);
  return 0;
}

static int run(const wchar_t *command_file) {
  FILE *in = _wfopen(command_file, L"rb");
  if (!in) return fail(L"cannot read", command_file);
  char utf8[4096];
  size_t size = fread(utf8, 1, sizeof utf8 - 1, in);
  fclose(in);
  utf8[size] = 0;
  wchar_t command[4096];
  if (!MultiByteToWideChar(CP_UTF8, 0, utf8, -1, command, 4096))
    return fail(L"no UTF-8 in", command_file);
  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process;
  if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process))
    return fail(L"cannot start", command);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  return (int)status;
}

int wmain(int argc, wchar_t **argv) {
  if (argc == 6 && wcscmp(argv[1], L"open") == 0) {
    DWORD access = letters(argv[2], GENERIC_READ, GENERIC_WRITE, DELETE);
    DWORD share = letters(argv[3], FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_DELETE);
    HANDLE file = CreateFileW(argv[4], access, share, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) return fail(L"cannot open", argv[4]);
    return hold_until_deleted(argv[5]);
  }
  if (argc == 4 && wcscmp(argv[1], L"load") == 0) {
    if (!LoadLibraryExW(argv[2], NULL, LOAD_WITH_ALTERED_SEARCH_PATH))
      return fail(L"cannot load", argv[2]);
    return hold_until_deleted(argv[3]);
  }
  if (argc == 3 && wcscmp(argv[1], L"run") == 0) return run(argv[2]);
  fputws(L"usage: holder.exe open ACCESS SHARE FILE SIGNAL | load DLL SIGNAL | run COMMANDFILE\n",
         stderr);
  return 2;
}
