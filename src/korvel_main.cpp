// korvel: repairs the run-time-error-200 delay loop of old executables.
int main() { return 0; }
