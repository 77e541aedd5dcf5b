// The mallday executable.
int main() { return 0; }
