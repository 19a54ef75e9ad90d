// zunta: the classroom testing program.
int main() { return 0; }
