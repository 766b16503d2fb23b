# Shares the prefix's Schedule service with the other scheduler tests; started
# first (high cost) so that it usually finds the service not yet running.
set_tests_properties("win32.schedservice" PROPERTIES RESOURCE_LOCK wine_task_scheduler COST 1000)
