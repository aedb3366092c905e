// The least a program can do to replace a file durably with new contents of the same
// size: read it whole, write the bytes beside it under a new name, sync that file,
// rename it over the old one and sync the folder. The yardstick of an update in place
// of the old set (set_file_bench.py).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

bool WriteAll(int file, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

// durable_copy FOLDER NAME: FOLDER/NAME replaced by a copy of itself.
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const int folder = open(argv[1], O_RDONLY | O_DIRECTORY);
  if (folder < 0) return 1;
  const std::string name = argv[2];
  const std::string temporary = "." + name + ".copy";

  const int old = openat(folder, name.c_str(), O_RDONLY);
  if (old < 0) return 1;
  struct stat status;
  if (fstat(old, &status) != 0) return 1;
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t got = read(old, bytes.data() + done, bytes.size() - done);
    if (got <= 0) return 1;
    done += static_cast<std::size_t>(got);
  }
  close(old);

  const int copy = openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (copy < 0 || !WriteAll(copy, bytes) || fsync(copy) != 0 || close(copy) != 0) return 1;
  if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) return 1;
  if (fsync(folder) != 0) return 1;
  close(folder);
  return 0;
}
