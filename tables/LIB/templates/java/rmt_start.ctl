package %_package_name%;

/*
 * %_package_description%
 */
import javax.ejb.Local;
import javax.ejb.Remote;
